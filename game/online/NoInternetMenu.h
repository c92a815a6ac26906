#pragma once
// The popup the leaderboard screen opens when the boards cannot be reached: the cached boards show
// behind it. Its close button closes it through the menu manager.
#include "game/ui/menus/BaseMenu.h"

namespace game {

class NoInternetMenu : public BaseMenu {
public:
    NoInternetMenu() {
        type = MenuType::NoInternetPopup;
        isPopup = true;
    }
    void Enable() override;  // the base menu's, with the slide-in sound
    void Update() override { MyUpdate(); }
};

}  // namespace game
