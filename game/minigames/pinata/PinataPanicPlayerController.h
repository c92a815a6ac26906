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
    // During play: the cooldown runs down by the step, and a key tap not yet acted on jumps (once).
    void FixedUpdate() override;
    // The contestant's gravity; during play, keeps a key tap that no physics step of its frame saw
    // (a frame shorter than a step often has none) for the next step.
    void Update() override;

private:
    // The direction a key that went down this frame asks for (A wins over S), 0 for none.
    static int KeyTapDirection();

    int pendingJump_ = 0;  // -1/+1: a tap kept for the next physics step
    int tapFrame_ = -1;    // the frame whose key tap was already taken (by a step or kept)
};

}  // namespace game
