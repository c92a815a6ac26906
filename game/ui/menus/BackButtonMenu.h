#pragma once
// The title bar with the back button: shows the current screen's title and changes it with an
// out-and-in animation of its elements.
#include <string>

#include "engine/core/Object.h"
#include "game/ui/menus/BaseMenu.h"

namespace eng {
class Label;
}

namespace game {

class BackButtonMenu : public BaseMenu {
public:
    eng::Ref<eng::Label> titleText;  // the current screen's title
    bool isEnabled = false;          // shown and may animate its title (written by the menu manager)

    BackButtonMenu() { type = MenuType::Backbutton; }

    void IsEnabled(bool value) { isEnabled = value; }
    // While shown: animates out, waits half of deactivationTime, writes the title and animates in.
    // While hidden: writes the title and animates in only.
    void SetScreenTitle(const std::string& value);

private:
    eng::Routine ChangeTitle(std::string value);
    void WriteTitleAndShow(const std::string& value);
};

}  // namespace game
