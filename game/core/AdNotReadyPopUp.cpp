/*
 * Shows the pop-up with a voice line and closes it through the current menu host, or directly when
 * there is none.
 */
#include "game/core/AdNotReadyPopUp.h"

#include "engine/core/GameObject.h"
#include "game/ui/AudioManager.h"
#include "game/ui/menus/MenuHost.h"

namespace game {

void AdNotReadyPopUp::Enable() {
    BaseMenu::Enable();
    if (AudioManager::instance) AudioManager::instance->PlayVOClip(VoiceOverType::badGenericCallouts);
}

// A pop-up already on its way out counts as closed.
bool AdNotReadyPopUp::isShowing() const { return gameObject().activeInHierarchy() && !IsHidePending(); }

void AdNotReadyPopUp::OkTapped() {
    if (MenuHost* host = MenuHost::Current()) {
        host->HideCurrentMenu();
        return;
    }
    Disable();
}

}  // namespace game
