/*
 * Forwards pointer events to the shop menu, and ignores them while no menu is set.
 */
#include "game/shop/OutfitPageTouchArea.h"

#include "engine/ui/PointerEventData.h"
#include "game/shop/OutfitsMenu.h"

namespace game {

void OutfitPageTouchArea::OnPointerDown(eng::PointerEventData& eventData) {
    if (OutfitsMenu* m = menu.get()) {
        // The position is stored before PressRegister runs, so the press starts from the current
        // point and not from the last one.
        m->pointer = eventData.position;
        m->PressRegister();
    }
}

void OutfitPageTouchArea::OnDrag(eng::PointerEventData& eventData) {
    if (OutfitsMenu* m = menu.get()) m->pointer = eventData.position;
}

void OutfitPageTouchArea::OnPointerUp(eng::PointerEventData& eventData) {
    if (OutfitsMenu* m = menu.get()) {
        m->pointer = eventData.position;
        m->PressRelease();
    }
}

}  // namespace game
