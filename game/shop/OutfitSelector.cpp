/*
 * Start hooks the button to the menu's ChangeOutfitElement. The listener holds a checked
 * reference, so a click after the selector is gone does nothing.
 */
#include "game/shop/OutfitSelector.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/shop/OutfitsMenu.h"

namespace game {

void OutfitSelector::Start() {
    if (eng::Button* button = gameObject().GetComponent<eng::Button>()) {
        eng::Ref<OutfitSelector> self(*this);
        button->onClick.AddListener([self] {
            if (self && self->outfitsMenu) self->outfitsMenu->ChangeOutfitElement(self->outfitIndex);
        });
    }
}

}  // namespace game
