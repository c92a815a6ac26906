/*
 * Passes a tab press on to the shop menu with the image of the same object, or only logs it
 * without a menu.
 */
#include "game/shop/TabsSelection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiImage.h"
#include "game/shop/OutfitsMenu.h"

namespace game {

void TabsSelection::TabPressed(const std::string& tabIndex) {
    eng::Log::Info("Pressed from {}", gameObject().name);
    if (OutfitsMenu* menu = outfitsMenu.get()) menu->ChangeTab(tabIndex, gameObject().GetComponent<eng::UiImage>());
}

}  // namespace game
