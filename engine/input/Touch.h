#pragma once
// One pointer (finger, or the mouse while its button is down) as it stands in this frame.
#include <glm/vec2.hpp>

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;               // the pointer id (0: primary)
    glm::vec2 position{0.0f};       // screen pixels, bottom-left origin
    glm::vec2 deltaPosition{0.0f};  // movement since the last frame, pixels
    glm::vec2 startPosition{0.0f};  // where it went down
    // Began when it went down this frame (even if it also went up), else Ended / Canceled when it
    // ended this frame, else Moved or Stationary.
    TouchPhase phase = TouchPhase::Stationary;
    bool endedThisFrame = false;  // went up (or was cancelled) this frame
};

}  // namespace eng
