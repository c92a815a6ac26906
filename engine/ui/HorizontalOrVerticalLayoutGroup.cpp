/*
 * Arranges children for rows and columns with the same code: axis is the vec2 index of the layout
 * direction (0 x, 1 y) and cross is the other one. ApplyLayout collects the children, picks their
 * sizes, shares out spare length, then places each child and descends into nested groups, so a
 * parent has settled a child's size before that child lays out its own. preferredSize works from
 * the same child list but moves nothing.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Alignment fractions: x 0 left .. 1 right, y 0 top .. 1 bottom.
glm::vec2 AlignmentOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft: return {0.0f, 0.0f};
        case TextAnchor::UpperCenter: return {0.5f, 0.0f};
        case TextAnchor::UpperRight: return {1.0f, 0.0f};
        case TextAnchor::MiddleLeft: return {0.0f, 0.5f};
        case TextAnchor::MiddleCenter: return {0.5f, 0.5f};
        case TextAnchor::MiddleRight: return {1.0f, 0.5f};
        case TextAnchor::LowerLeft: return {0.0f, 1.0f};
        case TextAnchor::LowerCenter: return {0.5f, 1.0f};
        case TextAnchor::LowerRight: return {1.0f, 1.0f};
    }
    return {0.0f, 0.0f};
}

// A negative preferred value leaves that axis at the child's present size, so a LayoutElement can
// set one axis alone.
glm::vec2 Preferred(RectTransform& rt) {
    glm::vec2 s = rt.size();
    if (const auto* le = rt.GetComponent<LayoutElement>()) {
        if (le->preferredWidth >= 0) s.x = le->preferredWidth;
        if (le->preferredHeight >= 0) s.y = le->preferredHeight;
    }
    return s;
}

glm::vec2 Flexible(RectTransform& rt) {
    const auto* le = rt.GetComponent<LayoutElement>();
    return le ? glm::vec2(le->flexibleWidth, le->flexibleHeight) : glm::vec2(0.0f);
}

}  // namespace

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (!child.activeSelf()) continue;
        auto* rt = child.GetComponent<RectTransform>();
        if (!rt) continue;
        // ignoreLayout counts only while its LayoutElement is enabled; disabling the element
        // brings the child back into the row.
        if (const auto* le = child.GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    if (reverseArrangement) std::reverse(out.begin(), out.end());
    return out;
}

glm::vec2 HorizontalOrVerticalLayoutGroup::preferredSize() const {
    const int axis = vertical_ ? 1 : 0, cross = 1 - axis;
    glm::vec2 total(0.0f);
    const auto children = layoutChildren();
    for (RectTransform* c : children) {
        const glm::vec2 s = Preferred(*c);
        total[axis] += s[axis];
        total[cross] = std::max(total[cross], s[cross]);
    }
    // Three children 100 long with spacing 10 need 300 + 2 * 10 = 320 before padding. The size is
    // unsigned, so an empty list must not reach the subtraction.
    if (!children.empty()) total[axis] += spacing * float(children.size() - 1);
    return total + glm::vec2(padding.horizontal(), padding.vertical());
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    const auto children = layoutChildren();
    if (children.empty()) return;
    const int axis = vertical_ ? 1 : 0, cross = 1 - axis;
    const glm::vec2 area = self->size() - glm::vec2(padding.horizontal(), padding.vertical());
    const glm::vec2 align = AlignmentOf(childAlignment);
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

    // Sizes along the axis: preferred, plus a share of the spare space when the group sizes them.
    std::vector<glm::vec2> sizes;
    float used = spacing * float(children.size() - 1), flexTotal = 0.0f;
    for (RectTransform* c : children) {
        const glm::vec2 pref = Preferred(*c), now = c->size();
        sizes.emplace_back(control[0] ? pref.x : now.x, control[1] ? pref.y : now.y);
        used += sizes.back()[axis];
        flexTotal += Flexible(*c)[axis];
    }
    // Children that need more than the area keep their sizes and overflow; nothing is shrunk.
    const float spare = std::max(0.0f, area[axis] - used);
    if (control[axis] && spare > 0.0f) {
        for (size_t i = 0; i < children.size(); ++i) {
            // Force-expand wins over flexible sizes. In an area of 300, children of 100 and 80
            // with spacing 10 use 190 and leave 110: expanding adds 55 to each, while flexible
            // values 1 and 3 add 27.5 and 82.5.
            if (expand[axis]) sizes[i][axis] += spare / float(children.size());
            else if (flexTotal > 0.0f) sizes[i][axis] += spare * Flexible(*children[i])[axis] / flexTotal;
        }
        used = area[axis];
    }
    // Across the axis each child has the whole area to itself, so any positive flexible value
    // fills it and its amount does not matter.
    for (size_t i = 0; i < children.size(); ++i)
        if (control[cross] && (expand[cross] || Flexible(*children[i])[cross] > 0.0f)) sizes[i][cross] = area[cross];

    // Walk along the axis from the aligned start. Positions are from the rectangle's top-left
    // corner, x to the right and y downwards.
    float along = (axis == 0 ? padding.left : padding.top) + std::max(0.0f, area[axis] - used) * align[axis];
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& c = *children[i];
        const glm::vec2 size = sizes[i];
        glm::vec2 topLeft;
        topLeft[axis] = along;
        // A child 40 high in an area of 100, aligned to the middle, starts (100 - 40) * 0.5 = 30
        // below the top padding. This difference is not clamped, so an oversized child that is
        // centred sticks out equally on both sides.
        topLeft[cross] = (cross == 0 ? padding.left : padding.top) + (area[cross] - size[cross]) * align[cross];
        along += size[axis] + spacing;

        // Both anchors go to the parent's top-left corner (y is up here, so 1 is the top), the
        // origin topLeft is measured from.
        c.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        c.SetSizeDelta(size);
        const glm::vec2 pivot = c.pivot();
        // Turns the top-left corner, y down, into the pivot's position, y up. With topLeft (10,
        // 20), size 100 x 40 and pivot (0.5, 0.5) it is (10 + 50, -(20 + 20)) = (60, -40).
        c.SetAnchoredPosition({topLeft.x + pivot.x * size.x, -(topLeft.y + (1.0f - pivot.y) * size.y)});
        // A nested group lays out inside the size just given, in the same frame.
        if (auto* nested = c.GetComponent<HorizontalOrVerticalLayoutGroup>(); nested && nested->isActiveAndEnabled())
            nested->ApplyLayout();
    }
}

}  // namespace eng
