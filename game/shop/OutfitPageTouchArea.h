#pragma once
// The shop's page area: hands presses, moves and releases of the pointer (screen pixels) to the
// shop, which drags the strip, turns pages and selects outfits by row and column.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace game {

class OutfitsMenu;

class OutfitPageTouchArea : public eng::Component,
                            public eng::IPointerDownHandler,
                            public eng::IPointerUpHandler,
                            public eng::IDragHandler {
public:
    eng::Ref<OutfitsMenu> menu;
    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;
    void OnDrag(eng::PointerEventData& eventData) override;
};

}  // namespace game
