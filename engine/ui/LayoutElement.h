#pragma once
// What a child tells the layout group about its size: a preferred size (negative: use its current
// size), a share of the space left over, or that the group should leave it alone.
#include "engine/core/Component.h"

namespace eng {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;   // the group neither places nor counts it
    float preferredWidth = -1;   // canvas units; < 0: the element's current width
    float preferredHeight = -1;  // canvas units; < 0: the element's current height
    float flexibleWidth = 0;     // relative share of spare width when the group sizes children
    float flexibleHeight = 0;    // relative share of spare height
};

}  // namespace eng
