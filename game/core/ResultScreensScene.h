#pragma once
// The screens that end a round, built with the game's UI art: the wallet header (cash and diamond
// chips that count), the round results screen and the tournament end screen. Every mini-game scene
// builds them through BuildScreens; the test scenes build them over their round the same way.

namespace game {

class CommonUIController;
class CurrencyManager;
class MiniGameCommonController;
class ResultScreenUI;
class TournamentStatusMenu;

class ResultScreensScene {
public:
    // Builds the wallet header and both screens on their own canvas and hands them to the round
    // controller (wallet) and the HUD (screens); contestants: 2 or 4 rows.
    static void BuildScreens(MiniGameCommonController& controller, CommonUIController& hud, int contestants);
    // The pieces of the last screens built, while they live (nullptr when absent).
    static ResultScreenUI* Results();
    static TournamentStatusMenu* Tournament();
    static CurrencyManager* Wallet();
};

}  // namespace game
