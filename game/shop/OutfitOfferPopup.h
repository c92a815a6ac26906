#pragma once
// The small popups that invite the player into the outfits shop (new outfits at rank 2, the
// super-rare and the legendary offers): one button, which returns to the main menu and opens the
// shop. The menu manager decides when they appear.
#include "game/ui/menus/BaseMenu.h"

namespace game {

class OutfitOfferPopup : public BaseMenu {
public:
    OutfitOfferPopup() { isPopup = true; }
    // The "show me" button.
    void ShowMe();
    void Update() override { MyUpdate(); }
};

}  // namespace game
