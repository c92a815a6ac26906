#pragma once
// The Rozeri Zirod scene (build index 3): the arena, the ball, the player and one opponent, the
// round controller with the soccer manager and the HUD, and the goal celebration.

namespace game {

struct RozeriZirodScene {
    static constexpr int kBuildIndex = 3;
    static constexpr const char* kSceneName = "RozeriZirod";
    static constexpr float kRoundDuration = 60.0f;        // seconds of play in a round
    static constexpr float kBallMaximumVelocity = 13.0f;  // units/s
    // The contestants' own gravity (units/s²).
    static constexpr float kContestantGravity = -55.0f;

    // Builds the whole scene into the scene being built (or the active scene).
    static void Build();
};

}  // namespace game
