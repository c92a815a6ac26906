#pragma once
// One shop tab: its name ("Head", "Body", "Legs"), its page objects and its 18 outfits by index.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/shop/OutfitsDatabase.h"

namespace game {

class PanelScroller;

struct Scrollables {
    std::string tabName;
    std::vector<eng::Ref<PanelScroller>> panels;
    std::vector<OutfitsDatabase> outfits;
};

}  // namespace game
