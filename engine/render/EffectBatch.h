#pragma once
// The triangles of one effect draw (a particle system, a sprite, a line, a blob shadow), built
// on the CPU for a camera: positions in world space, texture coordinates and colours.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderView.h"

namespace eng {

class BlobShadow;
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;

struct EffectVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

class EffectBatch {
public:
    std::vector<EffectVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }

    // A quad from four corners (counter-clockwise or clockwise; effects draw both sides).
    void AddQuad(const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4], const glm::vec4& color);
    // Camera-facing quads, one per live particle, farthest first unless the system is additive.
    void AddParticles(const ParticleSystem& system, const RenderView& view);
    void AddSprite(const SpriteRenderer& sprite);
    // A camera-facing ribbon with round caps and joins.
    void AddLine(const LineRenderer& line, const RenderView& view);
    // A flat disc on the ground.
    void AddShadow(const BlobShadow& shadow);

private:
    void AddDisc(const glm::vec3& centre, const glm::vec3& axisA, const glm::vec3& axisB, float radius,
                 const glm::vec4& color, int segments);
};

}  // namespace eng
