#pragma once
// Places the active children of its element one after another along an axis (left to right, or
// top to bottom) with padding and spacing, aligned inside the rectangle by childAlignment.
// Inactive children and children with LayoutElement::ignoreLayout are skipped. With
// childControlWidth/Height it also sizes the children (preferred size, plus spare space shared by
// their flexible sizes, or evenly when childForceExpand is set). Runs every LateUpdate, or now
// through ApplyLayout(); a group nested in another is laid out again right after its parent sizes it.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextLayout.h"

namespace eng {

class RectTransform;

class HorizontalOrVerticalLayoutGroup : public Component {
public:
    RectOffset padding;                               // canvas units inside the rectangle's edges
    float spacing = 0;                                // canvas units between neighbours
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;                   // the group sets the children's widths
    bool childControlHeight = false;                  // the group sets the children's heights
    bool childForceExpandWidth = false;               // controlled children share spare width evenly
    bool childForceExpandHeight = false;              // controlled children share spare height evenly
    bool reverseArrangement = false;                  // last child first

    // Places (and sizes) the children now.
    void ApplyLayout();
    // The size the children need along and across the axis with padding and spacing, canvas units.
    glm::vec2 preferredSize() const;
    // The children the group lays out, in order.
    std::vector<RectTransform*> layoutChildren() const;

    void LateUpdate() override { ApplyLayout(); }
    void OnEnable() override { ApplyLayout(); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

}  // namespace eng
