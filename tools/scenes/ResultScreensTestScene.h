#pragma once
// The round test scene with the screens that end a round (wallet header, round results, tournament
// end) wired into its controller and HUD, for the screens' tests and screenshots.
#include "tools/scenes/RoundTestScene.h"

namespace game {

class ResultScreensTestScene {
public:
    static constexpr const char* kSceneName = "ResultScreensScene";
    static constexpr int kBuildIndex = 3;

    // The round test scene plus the wallet and both screens.
    static void Build(const RoundTestSceneConfig& config);
    // Registers Build under kSceneName / kBuildIndex, and an empty "MainScene" at index 1.
    static void Register(const RoundTestSceneConfig& config);
};

}  // namespace game
