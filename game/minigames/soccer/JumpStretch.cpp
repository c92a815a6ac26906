/*
 * Watches a body's vertical speed and scales its visual to match. Each frame detects a take-off or
 * landing from the change since the last frame, sets amount_, lets it decay to 0 and adds a slow
 * breathing wave.
 */
#include "game/minigames/soccer/JumpStretch.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void JumpStretch::Update() {
    if (!body || !visual) return;
    const float dt = eng::Time::deltaTime;
    const float vy = body->velocity().y;
    // A change from 0 to 35 in one frame passes the limit of 15 and sets full stretch.
    if (vy - previousVy_ > takeOffSpeedJump)
        amount_ = 1.0f;
    else if (previousVy_ < -landingSpeed && std::fabs(vy) < landingSpeed * 0.5f)
        amount_ = -0.9f;
    previousVy_ = vy;

    // Spring back toward rest.
    const float step = dt / std::max(recoverSeconds, 0.01f);
    amount_ = amount_ > 0.0f ? std::max(0.0f, amount_ - step) : std::min(0.0f, amount_ + step);
    // Keeps the sign of amount_: 0.5 gives 0.5 x 0.5 x 1.5 = 0.375, and -0.5 gives -0.375.
    const float eased = amount_ * std::fabs(amount_) * (2.0f - std::fabs(amount_));  // ease-out toward 0

    breath_ += dt;
    const float breathe = 0.02f * std::sin(breath_ * glm::pi<float>());  // 2 s period
    float tall = 1.0f + breathe, wide = 1.0f - breathe * 0.5f;
    if (eased > 0.0f) {
        tall += 0.15f * eased;
        wide -= 0.10f * eased;
    } else {
        tall += 0.18f * eased;
        wide -= 0.15f * eased;
    }
    visual->SetLocalScale({wide, tall, wide});
}

}  // namespace game
