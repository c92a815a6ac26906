#pragma once
// The rank-2 popup: new outfits are on sale in the shop. Plays iconSlideIn when it opens.
#include "game/shop/OutfitOfferPopup.h"

namespace game {

class NewOutfitsMenu : public OutfitOfferPopup {
public:
    NewOutfitsMenu() { type = MenuType::NewOutfitPopup; }
    void Enable() override;
};

}  // namespace game
