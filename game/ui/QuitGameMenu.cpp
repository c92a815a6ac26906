/*
 * Carries out the quit prompt's two answers; a missing audio or menu manager skips the tap sound
 * or the close.
 */
#include "game/ui/QuitGameMenu.h"

#include "engine/device/Device.h"
#include "game/ui/AudioManager.h"
#include "game/ui/MenuManager.h"

namespace game {

void QuitGameMenu::yesButtonCallback() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(ClipType::genericTap);
    eng::Device::Quit();
}

void QuitGameMenu::noButtonCallback() {
    if (MenuManager* menus = MenuManager::instance.get()) menus->HideCurrentMenu();
}

}  // namespace game
