#pragma once
// What a pointer handler is told about the pointer: where it is, where it went down, and which
// objects it pressed and drags. Positions in screen pixels, origin bottom-left.
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {

struct PointerEventData {
    int pointerId = 0;                 // 0 the mouse / first finger
    glm::vec2 position{0.0f};          // now
    glm::vec2 pressPosition{0.0f};     // at the press
    glm::vec2 delta{0.0f};             // since the last event
    Ref<GameObject> pointerEnter;      // the top-most raycast target under the pointer now
    Ref<GameObject> pointerPress;      // the object whose handler took the press
    Ref<GameObject> pointerDrag;       // the object whose handler takes the drag
    bool dragging = false;
    bool eligibleForClick = false;     // a release over the pressed object clicks it
    // A handler that sets this stops the event from going further up the hierarchy.
    bool used = false;
};

}  // namespace eng
