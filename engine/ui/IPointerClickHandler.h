#pragma once
// Implemented by components that want this pointer event: pressed and released over it.
// The event system sends it to the first such enabled component on the raycast object or its parents.
#include "engine/ui/PointerEventData.h"

namespace eng {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace eng
