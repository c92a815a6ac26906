/*
 * Scrolls by way of one number, offset: OnDrag adds to it without limits, and LateUpdate clamps
 * it, moves the content by it and then decides which elements are shown.
 */
#include "game/online/ListScroller.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ListScroller::OnDrag(eng::PointerEventData& eventData) {
    // Takes the screen as 1080 canvas units wide: on 1440 pixels a drag of 100 pixels scrolls 75
    // units.
    const float unitsPerPixel = 1080.0f / static_cast<float>(std::max(1, eng::Screen::width));
    offset += eventData.delta.y * unitsPerPixel;
}

void ListScroller::LateUpdate() {
    eng::RectTransform* view = viewport.get();
    eng::RectTransform* list = content.get();
    if (!view || !list) return;
    const float viewHeight = view->size().y;
    // A list of 2000 in a view of 800 scrolls at most 1200; a list shorter than the view stays at
    // 0.
    offset = std::clamp(offset, 0.0f, std::max(0.0f, list->size().y - viewHeight));
    list->SetAnchoredPosition({list->anchoredPosition().x, offset});
    for (auto& ref : rows) {
        eng::RectTransform* row = ref.get();
        if (!row) continue;
        // The row's top and bottom, measured down from the viewport's top.
        const float top = -row->anchoredPosition().y - row->size().y * 0.5f - offset;
        const float bottom = top + row->size().y;
        // One unit of slack keeps a row that is flush with an edge visible despite rounding.
        row->gameObject().SetActive(top >= -1.0f && bottom <= viewHeight + 1.0f);
    }
    for (auto& ref : fixedElements) {
        eng::RectTransform* e = ref.get();
        if (!e) continue;
        const float middle = -e->anchoredPosition().y - offset;
        e->gameObject().SetActive(middle >= 0.0f && middle <= viewHeight);
    }
}

}  // namespace game
