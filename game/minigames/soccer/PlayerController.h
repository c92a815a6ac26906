#pragma once
// The player's soccer contestant: a jumping contestant with the jump controls and a cooldown.
// Controls, during play only: "A" (or the left arrow) jumps left, "S" (or the right arrow) jumps
// right; a tap on the left or right half of the screen jumps that way (taps on the HUD's controls
// are left to them); space jumps toward the ball.
#include "engine/core/Object.h"
#include "game/minigames/soccer/Human.h"

namespace game {

class SoccerManager;

class PlayerController : public Human {
public:
    static constexpr float kJumpCooldown = 0.25f;  // seconds between two jumps

    eng::Ref<SoccerManager> soccerManager;  // asked for the round state (scene)
    float isJump = -1.0f;                   // cooldown, seconds; a jump is allowed while it is below 0

    // Gravity (Human), then during play: the cooldown runs down and the controls are read.
    void Update() override;
    // Plays the tap sound on every call; jumps (and restarts the cooldown) only when the cooldown
    // has run out.
    void Jump(int direction) override;

private:
    // The direction asked for by this frame's input, or 0.
    int ReadJumpInput() const;
};

}  // namespace game
