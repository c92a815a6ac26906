#pragma once
// A screen element that slides (position) or scales in when its menu opens and out when it closes.
// Configured per menu; the menu starts its routines (BaseMenu::Enable / Disable). Linear motion.
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace game {

struct MoveableElement {
    eng::Ref<eng::Transform> element;   // the element that moves or scales
    float transitionTime = 0.6f;        // seconds; each in or out animation lasts half of it
    glm::vec3 startingValue{0.0f};      // hidden local position (sliding) or local scale (scaling)
    glm::vec3 endingValue{0.0f};        // shown local position or local scale
    bool useCurrentPosition = false;    // start from the element's current position/scale, not startingValue
    bool isEffectedByNotch = false;     // its parent moves down to make room for a notch
    float progress = 0.0f;              // 0 hidden .. 1 shown; shared by the in and out routines

    // Routines (run over several frames, one step per frame, stepping at the end of the frame).
    eng::Routine MoveElementIn();    // slides from the start to endingValue
    eng::Routine MoveElementOut();   // slides back, landing on startingValue
    eng::Routine ScaleElementIn();   // the same on the local scale
    eng::Routine ScaleElementOut();
    // Moves the element's parent 25 canvas units down (local y - 25).
    void MakeNotchRoom();
    bool IsEffectedByNotch() const { return isEffectedByNotch; }

private:
    eng::Routine AnimateIn(bool scale);
    eng::Routine AnimateOut(bool scale);
    glm::vec3 Read(bool scale) const;
    void Write(bool scale, const glm::vec3& value) const;
};

}  // namespace game
