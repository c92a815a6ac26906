#pragma once
// The pop-up telling that no rewarded video is ready. Plays a disappointed voice line when shown;
// OK closes it through the menu manager when one exists, else it disables itself.
#include "game/core/HudScreen.h"
#include "game/ui/menus/BaseMenu.h"

namespace game {

class AdNotReadyPopUp : public BaseMenu, public HudScreen {
public:
    AdNotReadyPopUp() {
        type = MenuType::AdsNotAvailable;
        isPopup = true;
    }

    // Shows the pop-up (the base menu's Enable) with the voice-over badGenericCallouts.
    void Enable() override;
    // True while it shows and is not closing.
    bool isShowing() const;
    // The OK button.
    void OkTapped();

    void Update() override { MyUpdate(); }
};

}  // namespace game
