/*
 * Changes the title bar's text, between an out and an in animation when the bar is showing,
 * directly otherwise.
 */
#include "game/ui/menus/BackButtonMenu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

namespace game {

void BackButtonMenu::SetScreenTitle(const std::string& value) {
    if (isEnabled && gameObject().activeInHierarchy()) {
        StopCoroutine("ChangeTitle");
        StartCoroutine(ChangeTitle(value), "ChangeTitle");
        return;
    }
    WriteTitleAndShow(value);
}

// The text is taken by value because the routine outlives the call that passed it.
eng::Routine BackButtonMenu::ChangeTitle(std::string value) {
    Disable();
    // Half the time is enough to come back before Disable's hide is due: with 0.5 s, Enable
    // cancels it at 0.25 s.
    co_await eng::WaitForSeconds(deactivationTime * 0.5f);
    WriteTitleAndShow(value);
}

void BackButtonMenu::WriteTitleAndShow(const std::string& value) {
    if (eng::Label* label = titleText.get()) label->text = value;
    Enable();
}

}  // namespace game
