/*
 * Reads the fish's state and velocity each frame and eases the skin colour and facing angle toward
 * them.
 */
#include "game/minigames/deadlysea/FishLook.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/minigames/deadlysea/FishController.h"

namespace game {

void FishLook::Update() {
    if (!fish) return;
    const float dt = eng::Time::deltaTime;
    const bool blown = fish->fishState != FishController::FishState::Normal;
    // Transition counts as blown, so the blush starts with the growing, fills in 1.2 s, and fades
    // over 0.5 s only once the shrinking is done.
    anger_ = std::clamp(anger_ + (blown ? dt / 1.2f : -dt / 0.5f), 0.0f, 1.0f);
    if (skin) skin->color = calm + (angry - calm) * anger_;
    if (fish->body) {
        const float vx = fish->body->velocity().x;
        // Below 0.3 the last side is kept, so small sideways jitter doesn't flip the fish.
        if (std::abs(vx) > 0.3f) side_ = vx > 0.0f ? 1.0f : -1.0f;
    }
    if (facing) {
        // Turn smoothly toward the swimming side (a side view: +x faces right).
        glm::vec3 e = facing->localEulerAngles();
        const float target = side_ > 0.0f ? 0.0f : 180.0f;
        e.y += (target - e.y) * std::min(1.0f, dt * 6.0f);
        facing->SetLocalEulerAngles(e);
    }
}

}  // namespace game
