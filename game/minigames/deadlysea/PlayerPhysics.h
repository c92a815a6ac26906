#pragma once
// The guard on a ragdoll swimmer's root bone: a speed cap, the rescue of an AI body stuck in one
// spot for 3 seconds (sent toward (0, 5) in the arena's plane), and the spike rule (a shove away and at most one
// life lost per 1.5 seconds).
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Collision;
class Rigidbody;
}  // namespace eng

namespace game {

class PlayerPhysics : public eng::Component {
public:
    static constexpr float kStuckDistanceSq = 0.25f;
    static constexpr float kStuckSeconds = 3.0f;
    static constexpr float kSpikeShove = -25000.0f;
    static constexpr float kSpikeRearm = 1.5f;
    static constexpr glm::vec3 kRescuePoint{0.0f, 5.0f, 0.0f};

    bool isAI = false;
    eng::Ref<eng::Rigidbody> body;  // the root bone's own body
    float maximumVelocity = 6.0f;
    bool canLose = true;
    glm::vec3 lastAIFbxRootPosition{0.0f};
    float lastPositionTime = 0.0f;
    glm::vec3 lastFrameVelocity{0.0f};

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
};

}  // namespace game
