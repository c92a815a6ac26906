#pragma once
// The Duvero Vev scene (build index 5): an underwater arena whose side walls fit the screen, four
// ragdoll swimmers ("Player", "AI 1", "AI 2", "AI 3"), rising spikes, the puffer fish, the round
// controller with the DeadlySeaController and the HUD with lives.

namespace game {

struct DuveroVevScene {
    static constexpr int kBuildIndex = 5;
    static constexpr const char* kSceneName = "DuveroVev";
    static constexpr float kRoundDuration = 60.0f;  // seconds of play in a round
    static constexpr float kPlayDepth = 328.2f;     // world z of the play
    static constexpr float kFloor = -3.2f;          // world y of the sea floor
    static constexpr float kCeiling = 10.0f;        // world y of the arena's roof
    static constexpr float kHalfWidth = 5.25f;      // inner walls at ±kHalfWidth on a 3:4 screen
    static constexpr float kHalfDepth = 1.3f;       // inner front and back walls at kPlayDepth ± this
    static constexpr int kSpikes = 11;

    static void Build();
};

}  // namespace game
