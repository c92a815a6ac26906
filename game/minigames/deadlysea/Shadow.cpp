/*
 * Places the shadow and sets its alpha each frame from the caster's position in the parent's
 * space.
 */
#include "game/minigames/deadlysea/Shadow.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace game {

float Shadow::AlphaAt(float height) const {
    // With the defaults, a height of 2.5 gives t = 0.5 and alpha 0.2. The lower bound avoids
    // dividing by zero, and a caster below the floor gets maxAlpha.
    const float t = std::clamp(height / std::max(heightForZeroAlpha, 1e-4f), 0.0f, 1.0f);
    return maxAlpha * (1.0f - t);
}

void Shadow::Start() {
    if (auto* r = GetComponent<eng::MeshRenderer>()) material_ = r->material.get();
}

void Shadow::Update() {
    if (!myCaster) {
        transform().SetPosition({1000.0f, 1000.0f, 1000.0f});
        return;
    }
    const eng::Transform* floor = transform().parent();
    const glm::vec3 caster = floor ? floor->InverseTransformPoint(myCaster->position()) : myCaster->position();
    if (material_) material_->color = {1.0f, 1.0f, 1.0f, AlphaAt(caster.y)};
    transform().SetLocalPosition({caster.x, 0.0f, 0.0f});
}

}  // namespace game
