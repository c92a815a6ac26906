#pragma once
// A list that scrolls by dragging: moves its content up and down inside a viewport and shows only
// the rows that lie fully inside it (the UI has no clipping, so rows outside are hidden).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/IDragHandler.h"

namespace eng {
class RectTransform;
}

namespace game {

class ListScroller : public eng::Component, public eng::IDragHandler {
public:
    eng::Ref<eng::RectTransform> viewport, content;  // content: anchored at the viewport's top
    std::vector<eng::Ref<eng::RectTransform>> rows;  // the rows in use, in order
    // Elements of the content that always belong to it (a header): shown while their middle is inside.
    std::vector<eng::Ref<eng::RectTransform>> fixedElements;
    float offset = 0.0f;                              // canvas units scrolled down from the top

    void OnDrag(eng::PointerEventData& eventData) override;
    void LateUpdate() override;
    void ScrollToTop() { offset = 0.0f; }
};

}  // namespace game
