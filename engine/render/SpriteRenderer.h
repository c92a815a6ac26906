#pragma once
// A textured quad in the world: in its object's XY plane, facing -Z (towards a camera looking
// along +Z), centred on the pivot, drawn by the effects pass with a tint, flips and a sorting order.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/IColorTarget.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace eng {

class SpriteRenderer : public Component, public IColorTarget {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(TexturePtr tex, glm::vec2 worldSize = glm::vec2(1.0f))
        : texture(std::move(tex)), size(worldSize) {}

    TexturePtr texture;                   // null: a plain quad of the tint
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // the part of the texture shown, 0..1 from the bottom-left
    glm::vec2 size{1.0f};                 // world units before the transform's scale
    glm::vec2 pivot{0.5f};                // 0..1 of the quad that sits on the object's origin
    glm::vec4 color{1.0f};                // tint, RGBA 0..1 (alpha fades it)
    bool flipX = false, flipY = false;    // mirror the picture
    bool additive = false;                // adds light instead of blending
    int sortingOrder = 0;                 // among effects, higher draws later (on top)

    glm::vec4 GetColor() const override { return color; }
    void SetColor(const glm::vec4& c) override { color = c; }

    // The four corners in world space: bottom-left, bottom-right, top-right, top-left (as seen
    // unflipped from the front), and their texture coordinates after flips.
    void Corners(glm::vec3 (&world)[4], glm::vec2 (&uv)[4]) const;

    ~SpriteRenderer() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
