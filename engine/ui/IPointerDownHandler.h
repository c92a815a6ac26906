#pragma once
// Implemented by components that want this pointer event: the pointer went down on it.
// The event system sends it to the first such enabled component on the raycast object or its parents.
#include "engine/ui/PointerEventData.h"

namespace eng {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace eng
