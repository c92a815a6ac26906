/*
 * Derives the shadow's opacity, radius and ground position from the object's current height on
 * every call, and keeps the component registered with EffectsRenderer while it is enabled.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/EffectsRenderer.h"

namespace eng {

float BlobShadow::height() const {
    return std::max(transform().position().y + offset.y - groundHeight, 0.0f);
}

float BlobShadow::alpha() const {
    // A heightForZeroAlpha of 0 or less counts as fully risen, giving alpha 0.
    const float t = heightForZeroAlpha > 0.0f ? std::clamp(height() / heightForZeroAlpha, 0.0f, 1.0f) : 1.0f;
    return std::clamp(maxAlpha, 0.0f, 1.0f) * (1.0f - t);
}

float BlobShadow::currentRadius() const {
    const float t = heightForZeroAlpha > 0.0f ? std::clamp(height() / heightForZeroAlpha, 0.0f, 1.0f) : 1.0f;
    // With radius 0.5, minScale 0.5 and height 2.5 of 5, t is 0.5 and the result 0.375.
    return radius * (1.0f + (minScale - 1.0f) * t);
}

glm::vec3 BlobShadow::groundPoint() const {
    const glm::vec3 p = transform().position() + offset;
    return {p.x, groundHeight, p.z};
}

// Tolerates an engine or renderer that is already gone at shutdown.
BlobShadow::~BlobShadow() {
    if (auto* e = Engine::CurrentOrNull())
        if (auto* r = e->FindService<EffectsRenderer>()) r->Remove(*this);
}
void BlobShadow::OnEnable() {
    Engine::Current().Service<EffectsRenderer>().Add(*this);
}
void BlobShadow::OnDisable() {
    if (auto* e = Engine::CurrentOrNull())
        if (auto* r = e->FindService<EffectsRenderer>()) r->Remove(*this);
}

}  // namespace eng
