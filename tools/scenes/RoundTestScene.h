#pragma once
// A round scene without a mini-game, for the round controller's and the HUD's tests and
// screenshots: a small grassy arena with simple figures, the round controller, the HUD, a
// tournament tracker template and a ScriptedMiniGame whose scores the caller sets.
#include <string>

#include "game/core/MiniGame.h"

namespace game {

class CommonUIController;
class MiniGameCommonController;
class ScriptedMiniGame;

struct RoundTestSceneConfig {
    MiniGame minigameType = MiniGame::RozeriZirod;  // which rules the controller applies
    float roundDuration = 60.0f;                    // seconds
    int startingScore = 0;                          // Duvero Vev: the player's 5 lives
    bool withFigures = true;                        // the 3D arena and figures (off: HUD only)
};

class RoundTestScene {
public:
    // Registered scene names.
    static constexpr const char* kSceneName = "RoundTestScene";
    static constexpr int kBuildIndex = 3;

    // Builds the scene's objects into the scene being built.
    static void Build(const RoundTestSceneConfig& config);
    // Registers the scene under kSceneName / kBuildIndex, and an empty "MainScene" at index 1
    // (the main menu the round leaves for).
    static void Register(const RoundTestSceneConfig& config);

    // The live scene's pieces (nullptr when absent).
    static MiniGameCommonController* Controller();
    static CommonUIController* Hud();
    static ScriptedMiniGame* MiniGame();
};

}  // namespace game
