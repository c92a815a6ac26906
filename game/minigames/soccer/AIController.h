#pragma once
// The soccer opponent: steers a jumping contestant toward the ball whenever the ball is above it,
// with a cooldown between jumps (longer in the first 3 seconds of play) and a 0.2-second pause
// between decisions. Acts only while the round is in play; no difficulty setting.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class Transform;
}

namespace game {

class Human;

class AIController : public eng::Component {
public:
    static constexpr float kOpeningPhaseSeconds = 3.0f;  // slow jumping at the start of play
    static constexpr float kOpeningCooldown = 0.9f;      // seconds after a jump, opening phase
    static constexpr float kNormalCooldown = 0.4f;       // seconds after a jump, afterwards
    static constexpr float kDecisionPause = 0.2f;        // seconds between two decisions

    eng::Ref<Human> human;            // the character whose Jump this calls (scene)
    eng::Ref<eng::Transform> target;  // the ball (scene)
    float isJump = -1.0f;             // cooldown, seconds; a jump is allowed while it is below 0
    bool aiReady = true;              // a decision may be taken
    bool aiSmallJumps = true;         // the opening phase of play (slow jumping)

    // Jumps when the cooldown has run out and starts a cooldown of force seconds.
    void Jump(int direction, float force);
    // One decision per physics step while the round is in play.
    void FixedUpdate() override;

private:
    eng::Routine EndOpeningPhase();
    eng::Routine PauseDecisions();
};

}  // namespace game
