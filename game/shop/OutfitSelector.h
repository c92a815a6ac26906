#pragma once
// One outfit's button in the shop: pressing it wears the outfit (when unlocked). Its outline marks
// the worn outfit of the tab on screen.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

namespace game {

class OutfitsMenu;

class OutfitSelector : public eng::Component {
public:
    eng::Ref<eng::GameObject> outline;  // the highlight
    eng::Ref<OutfitsMenu> outfitsMenu;
    int outfitIndex = 0;

    eng::GameObject* Outline() const { return outline.get(); }
    void Start() override;
};

}  // namespace game
