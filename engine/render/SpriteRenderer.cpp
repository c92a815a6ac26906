/*
 * Turns a sprite's size, pivot, flips and texture rectangle into four world-space corners with
 * matching texture coordinates, and adds or removes the sprite in the EffectsRenderer service as
 * it is enabled, disabled or destroyed.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/EffectsRenderer.h"

namespace eng {

void SpriteRenderer::Corners(glm::vec3 (&world)[4], glm::vec2 (&uv)[4]) const {
    // The pivot lands on the local origin: size (2, 1) with pivot (0.5, 0) gives lo = (-1, 0) and
    // hi = (1, 1).
    const glm::vec2 lo = -pivot * size, hi = (glm::vec2(1.0f) - pivot) * size;
    const glm::vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    const Transform& t = transform();
    float u0 = uvRect.x, u1 = uvRect.x + uvRect.width, v0 = uvRect.y, v1 = uvRect.y + uvRect.height;
    // Flips swap texture coordinates only, so the corners keep their order and winding.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const glm::vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int i = 0; i < 4; ++i) {
        world[i] = t.TransformPoint(glm::vec3(local[i], 0.0f));
        uv[i] = uvs[i];
    }
}

SpriteRenderer::~SpriteRenderer() {
    if (auto* e = Engine::CurrentOrNull())
        if (auto* r = e->FindService<EffectsRenderer>()) r->Remove(*this);
}
void SpriteRenderer::OnEnable() {
    Engine::Current().Service<EffectsRenderer>().Add(*this);
}
void SpriteRenderer::OnDisable() {
    if (auto* e = Engine::CurrentOrNull())
        if (auto* r = e->FindService<EffectsRenderer>()) r->Remove(*this);
}

}  // namespace eng
