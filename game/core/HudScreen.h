#pragma once
// A screen the HUD of a mini-game scene switches on (the tournament end screen, the results
// screen): mini-game scenes have no menu manager, so the HUD calls the menu's Enable directly.
namespace game {

class HudScreen {
public:
    virtual ~HudScreen() = default;
    // Opens the screen (the menu's Enable).
    virtual void Enable() = 0;
};

}  // namespace game
