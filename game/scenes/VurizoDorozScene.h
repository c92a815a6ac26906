#pragma once
// The Vurizo Doroz scene (build index 4): the fiesta arena, the pinata on its jointed rope, the
// candy and effect pools, the player and one opponent, the round controller with the pinata
// manager, the HUD with the two jump controls, and the confetti of the burst.

namespace game {

struct VurizoDorozScene {
    static constexpr int kBuildIndex = 4;
    static constexpr const char* kSceneName = "VurizoDoroz";
    static constexpr float kRoundDuration = 45.0f;       // seconds of play in a round
    static constexpr float kContestantGravity = -62.0f;  // the contestants' own gravity, units/s²
    static constexpr int kBurstCandies = 7;             // released together at the burst
    static constexpr int kCollectEffects = 16;           // collection sparkles in the pool
    static constexpr int kRopeSegments = 7;
    // The pinata: light enough to swing when knocked, damped so that only a hard knock reaches
    // the ceiling.
    static constexpr float kPinataMass = 0.6f;
    static constexpr float kPinataDrag = 2.5f;
    // Candies of hits and ceiling contacts: enough for every release a round allows with none
    // collected (three per accepted hit, one hit per 2 s; three per ceiling contact, one per 2 s
    // while more than 10 s are left), so a draw from the pool never fails.
    static constexpr int kHitCandies = 3 * (static_cast<int>(kRoundDuration) / 2 + 1) +
                                       3 * (static_cast<int>(kRoundDuration - 10.0f) / 2 + 1);

    // Physics layers of the scene's pieces.
    static constexpr int kRopeLayer = 8;
    static constexpr int kCandyLayer = 9;
    static constexpr int kPinataLayer = 10;

    // Builds the whole scene into the scene being built (or the active scene).
    static void Build();
};

}  // namespace game
