#pragma once
// The player's contestant under the pinata: a jumping contestant whose jumps come from the two
// on-screen jump buttons or the A (left) and S (right) keys, with a 0.25 s cooldown.
#include "game/minigames/soccer/Human.h"

namespace game {

class PinataPanicPlayerController : public Human {
public:
    static constexpr float kJumpCooldown = 0.25f;

    float isJump = -1.0f;  // cooldown, seconds; a jump is allowed while it is below 0

    // The tap sound on every request; the jump only when the cooldown has run out.
    void Jump(int direction) override;
    // During play: the cooldown runs down by the step and the keys are read.
    void FixedUpdate() override;
};

}  // namespace game
