#pragma once
// One outfit of one shop tab, as the menu is configured with it: its name, its pictures (the icon
// when unlocked, the lock picture while locked), where the picture is shown and how it is placed,
// its highlight and its rarity.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/characters/Rarity.h"

namespace eng {
class GameObject;
class UiImage;
struct UiSprite;
}  // namespace eng

namespace game {

struct OutfitsDatabase {
    // ---- The selection-list entry ----
    std::string name;
    int price = 0;                              // not used: the page's price applies
    eng::Ref<eng::GameObject> outline;          // highlight part
    eng::Ref<eng::UiImage> iconPlace;           // the image that shows the picture
    std::shared_ptr<eng::UiSprite> icon;        // the outfit's picture
    // ---- Own fields ----
    std::shared_ptr<eng::UiSprite> lockImage;   // shown while locked
    float scaleValue = 1.0f;                    // icon scale
    float upValue = 0.0f;                       // icon's vertical offset (canvas units)
    Rarity rarity = Rarity::common;
};

}  // namespace game
