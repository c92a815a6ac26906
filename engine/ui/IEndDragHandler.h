#pragma once
// Implemented by components that want this pointer event: the dragging pointer went up.
// The event system sends it to the first such enabled component on the raycast object or its parents.
#include "engine/ui/PointerEventData.h"

namespace eng {

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace eng
