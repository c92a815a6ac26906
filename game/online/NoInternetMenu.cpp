/*
 * Plays the slide-in sound when the popup is enabled, if an AudioManager instance exists.
 */
#include "game/online/NoInternetMenu.h"

#include "game/ui/AudioManager.h"

namespace game {

void NoInternetMenu::Enable() {
    BaseMenu::Enable();
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(ClipType::iconSlideIn);
}

}  // namespace game
