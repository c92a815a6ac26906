#pragma once
// The main menu's quit prompt (the back key on the main menu): yes quits the application, no
// closes the prompt.
#include "game/ui/menus/BaseMenu.h"

namespace game {

class QuitGameMenu : public BaseMenu {
public:
    QuitGameMenu() {
        type = MenuType::QuitGameMenu;
        isPopup = true;
    }
    void yesButtonCallback();
    void noButtonCallback();
    void Update() override { MyUpdate(); }
};

}  // namespace game
