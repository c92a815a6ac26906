#pragma once
// The pinata opponent (and the player's autopilot): while nobody's candy is waiting it jumps toward
// the pinata whenever it is below it; while candies are in play it jumps toward the first one above
// it. It decides at most once every 0.2 s; its jumps are slower during the first 3 s.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

namespace game {

class Human;
class PinatapanicManager;

class PinataPanicAIController : public eng::Component {
public:
    static constexpr float kOpeningPhaseSeconds = 3.0f;
    static constexpr float kOpeningCooldown = 0.9f;  // toward the pinata, opening phase
    static constexpr float kNormalCooldown = 0.4f;
    static constexpr float kDecisionPause = 0.2f;

    eng::Ref<Human> human;                            // the body whose Jump this calls (scene)
    eng::Ref<PinatapanicManager> pinatapanicManager;  // found when the component starts
    eng::Ref<eng::Transform> pinata;                  // found when the component starts
    float isJump = -1.0f;       // cooldown, seconds; a jump is allowed while it is below 0
    bool reachPinata = false;   // going for the pinata
    bool reachToffee = true;    // going for the candies
    bool aiReady = true;        // may decide in this step
    bool aiSmallJumps = true;   // the opening phase

    // Jumps if the cooldown allows, then the cooldown is force seconds.
    void Jump(int direction, float force);

    void Start() override;
    void FixedUpdate() override;
    // Ends the opening phase and the decision pause (both wait on scaled game time).
    void LateUpdate() override;

private:
    float openingEndsAt_ = 0.0f;
    bool openingPending_ = false;
    float readyAt_ = 0.0f;
};

}  // namespace game
