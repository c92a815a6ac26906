/*
 * Polls the screen size, safe area and margin in LateUpdate and refits the element when one
 * differs from the values last used. Apply records those values, insets the canvas's safe area by
 * the margin and turns the result into anchors on the element's own RectTransform.
 */
#include "engine/ui/SafeArea.h"

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void SafeArea::LateUpdate() {
    const bool marginChanged = margin.left != lastMargin_.left || margin.right != lastMargin_.right ||
                               margin.top != lastMargin_.top || margin.bottom != lastMargin_.bottom;
    if (marginChanged || Screen::width != lastWidth_ || Screen::height != lastHeight_ || !(Screen::safeArea == lastScreenArea_))
        Apply();
}

void SafeArea::Apply() {
    lastWidth_ = Screen::width;
    lastHeight_ = Screen::height;
    lastScreenArea_ = Screen::safeArea;
    lastMargin_ = margin;
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!canvas) return;
    const glm::vec2 size = canvas->size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    Rect area = canvas->safeArea();
    area.x += margin.left;
    area.y += margin.bottom;
    area.width -= margin.horizontal();
    area.height -= margin.vertical();
    applied_ = area;
    // Anchors are fractions of the parent's rectangle; the parent is expected to fill the canvas.
    RectTransform& rt = RectTransform::Of(gameObject());
    // With no size delta and no offset, the anchors alone set the rectangle: an area from x 100 to
    // 900 on a canvas 1000 wide gives 0.1 and 0.9.
    rt.SetAnchors(area.min() / size, area.max() / size);
    rt.SetSizeDelta({0.0f, 0.0f});
    rt.SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace eng
