#pragma once
// Implemented by components that want this pointer event: the pointer that pressed it moved past the drag threshold.
// The event system sends it to the first such enabled component on the raycast object or its parents.
#include "engine/ui/PointerEventData.h"

namespace eng {

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace eng
