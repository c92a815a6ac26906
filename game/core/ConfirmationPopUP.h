#pragma once
// The quit confirmation of a mini-game scene: "yes" leaves the tournament for the main menu (the
// tournament counts as played), "no" or the back key closes it. Mini-game scenes have no menu
// manager: the HUD enables it and it disables itself.
#include "game/core/HudScreen.h"
#include "game/ui/menus/BaseMenu.h"

namespace game {

class ConfirmationPopUP : public BaseMenu, public HudScreen {
public:
    // Depth the Duvero Vev swimmers go back to when the pop-up is closed with the back key.
    static constexpr float kDeadlySeaPlayDepth = 328.2f;

    ConfirmationPopUP() {
        type = MenuType::ConfirmationPopUp;
        isPopup = true;
    }

    // Shows the pop-up with its in-animation.
    void Enable() override;
    // True while it shows and is not closing.
    bool isShowing() const;

    // Leaves the tournament: closes the pop-up, disables the tapped button, returns to the main
    // menu after DeactivationTime() and logs "TournamentQuit".
    void YesTapped();
    // Closes the pop-up.
    void NoTapped();

    // The base menu's update, then the back key closes the pop-up (and brings the Duvero Vev
    // swimmers back while a round runs).
    void Update() override;

private:
    int enabledFrame_ = -1;  // the back key that opened it must not close it in the same frame
};

}  // namespace game
