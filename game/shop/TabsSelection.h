#pragma once
// A shop tab's button: switches the shop to the tab it names, with its own image as the tab image.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class OutfitsMenu;

class TabsSelection : public eng::Component {
public:
    eng::Ref<OutfitsMenu> outfitsMenu;
    // Bound to the tab button with the tab's name ("Head", "Body", "Legs").
    void TabPressed(const std::string& tabIndex);
};

}  // namespace game
