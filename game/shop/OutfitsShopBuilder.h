#pragma once
// Builds the outfits shop and the three popups that lead to it into the main-menu scene.
#include <vector>

#include "engine/core/Object.h"

namespace eng {
class Canvas;
class Transform;
}  // namespace eng

namespace game {

class BaseMenu;
class CharacterHandler;
class OutfitsMenu;

struct OutfitsShopBuilder {
    // The shop on the main canvas (build it before the header and the title bar, so they stay on top).
    static OutfitsMenu& BuildShop(eng::Transform& canvas, CharacterHandler& character);
    // The no-video popup of the watch-video button, and the new-outfits, super-rare and legendary
    // popups that lead to the shop, on the popup canvas.
    static std::vector<eng::Ref<BaseMenu>> BuildPopups(eng::Transform& popups);
    // The page prices: common and rare in cash, epic in diamonds.
    static void ConfigurePrices(OutfitsMenu& menu);
};

}  // namespace game
