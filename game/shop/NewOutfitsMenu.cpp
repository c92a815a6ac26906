/*
 * Opens like the other offer popups, then plays its slide-in sound if audio exists.
 */
#include "game/shop/NewOutfitsMenu.h"

#include "game/ui/AudioManager.h"

namespace game {

void NewOutfitsMenu::Enable() {
    OutfitOfferPopup::Enable();
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(ClipType::iconSlideIn);
}

}  // namespace game
