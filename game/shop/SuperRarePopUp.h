#pragma once
// The popup offering the rare outfits once the player has the cash for one.
#include "game/shop/OutfitOfferPopup.h"

namespace game {

class SuperRarePopUp : public OutfitOfferPopup {
public:
    SuperRarePopUp() { type = MenuType::SuperRarePopup; }
};

}  // namespace game
