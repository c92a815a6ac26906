#pragma once
// Draws the world-space effects inside the 3D renderer's extra pass (after opaque meshes and
// their outlines, before transparent meshes): blob shadows first, flat on the ground, then
// sprites, lines and particle systems ordered by sortingOrder, then farthest first. Each item is
// one draw call (a particle system is one batch of camera-facing quads). Blended, depth-tested,
// no depth writes. Without a graphics context it draws nothing.
#include <memory>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/render/RenderView.h"

namespace eng {

class BlobShadow;
class Engine;
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;

class EffectsRenderer : public EngineService {
public:
    explicit EffectsRenderer(Engine& engine);
    ~EffectsRenderer() override;

    // Registration (the components call these from OnEnable / OnDisable).
    void Add(ParticleSystem& p);
    void Remove(ParticleSystem& p);
    void Add(SpriteRenderer& s);
    void Remove(SpriteRenderer& s);
    void Add(LineRenderer& l);
    void Remove(LineRenderer& l);
    void Add(BlobShadow& b);
    void Remove(BlobShadow& b);

    // Draw calls and triangles of the last camera drawn (for tests and stats).
    int lastDrawCalls() const { return lastDrawCalls_; }
    int lastTriangles() const { return lastTriangles_; }

    // Drawn by the Renderer's pass for each camera.
    void Draw(const RenderView& view);

private:
    struct Gpu;
    bool EnsureGpu();

    Engine& engine_;
    int passToken_ = 0;
    std::vector<ParticleSystem*> particles_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<LineRenderer*> lines_;
    std::vector<BlobShadow*> shadows_;
    int lastDrawCalls_ = 0, lastTriangles_ = 0;
    std::unique_ptr<Gpu> gpu_;
};

}  // namespace eng
