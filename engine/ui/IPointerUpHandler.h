#pragma once
// Implemented by components that want this pointer event: the pointer that pressed it went up (wherever it is).
// The event system sends it to the first such enabled component on the raycast object or its parents.
#include "engine/ui/PointerEventData.h"

namespace eng {

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace eng
