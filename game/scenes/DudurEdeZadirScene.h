#pragma once
// The Dudur ede Zadir scene (build index 6): a cream wall with four tilted icons, the paint canvas
// in front of it, four ragdoll painters ("Player", "AI 1", "AI 2", "AI 3") floating before it in
// a screen-fitted arena, the paint bucket and its spawn places, the round controller with the
// PaintTheWorldManager and the HUD.

namespace game {

struct DudurEdeZadirScene {
    static constexpr int kBuildIndex = 6;
    static constexpr const char* kSceneName = "DudurEdeZadir";
    static constexpr float kRoundDuration = 60.0f;  // seconds of play in a round
    static constexpr float kPlayDepth = 328.0f;     // world z of the painters
    static constexpr float kCanvasDepth = 331.9f;   // world z of the canvas (the wall just behind)
    static constexpr float kWallCentreY = 3.5f;
    static constexpr float kWallWidth = 10.4f;  // on a 3:4 screen; narrower screens fit it
    static constexpr float kWallHeight = 13.9f;
    static constexpr float kCameraDistance = 22.0f;  // from the canvas
    static constexpr float kFloor = -1.6f;
    static constexpr float kCeiling = 7.2f;

    static void Build();
};

}  // namespace game
