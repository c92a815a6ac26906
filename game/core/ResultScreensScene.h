#pragma once
// A round scene with the screens that end a round: the wallet header (cash and diamond chips that
// count), the round results screen and the tournament end screen, built with the game's UI art
// over the round test scene (round controller, HUD, tournament tracker). Used by the screens'
// tests and screenshots; a mini-game scene builds the same screens through BuildScreens.
#include "game/core/RoundTestScene.h"

namespace game {

class CommonUIController;
class CurrencyManager;
class MiniGameCommonController;
class ResultScreenUI;
class TournamentStatusMenu;

class ResultScreensScene {
public:
    static constexpr const char* kSceneName = "ResultScreensScene";
    static constexpr int kBuildIndex = 3;

    // The round test scene plus the wallet and both screens, wired into its controller and HUD.
    static void Build(const RoundTestSceneConfig& config);
    // Builds the wallet header and both screens on their own canvas and hands them to the round
    // controller (wallet) and the HUD (screens); contestants: 2 or 4 rows.
    static void BuildScreens(MiniGameCommonController& controller, CommonUIController& hud, int contestants);
    // Registers Build under kSceneName / kBuildIndex, and an empty "MainScene" at index 1.
    static void Register(const RoundTestSceneConfig& config);

    // The live scene's pieces (nullptr when absent).
    static ResultScreenUI* Results();
    static TournamentStatusMenu* Tournament();
    static CurrencyManager* Wallet();
};

}  // namespace game
