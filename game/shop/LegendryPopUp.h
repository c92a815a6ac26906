#pragma once
// The popup offering the legendary outfits once the player has the diamonds for one.
#include "game/shop/OutfitOfferPopup.h"

namespace game {

class LegendryPopUp : public OutfitOfferPopup {
public:
    LegendryPopUp() { type = MenuType::LegendryPopup; }
};

}  // namespace game
