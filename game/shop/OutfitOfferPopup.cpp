/*
 * The button's press goes to the menu manager; without one, nothing happens.
 */
#include "game/shop/OutfitOfferPopup.h"

#include "game/ui/MenuManager.h"

namespace game {

void OutfitOfferPopup::ShowMe() {
    if (MenuManager* menus = MenuManager::instance.get()) menus->TakeBackToMainMenuAndLoad(MenuType::Outfits);
}

}  // namespace game
