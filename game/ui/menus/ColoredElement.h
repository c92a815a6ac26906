#pragma once
// A screen image (or label) that fades in when its menu opens and out when it closes, after a delay.
// Configured per menu; the menu starts its routines (BaseMenu::Enable / Disable). Linear fades.
#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

namespace game {

struct ColoredElement {
    eng::Ref<eng::Graphic> element;   // the image whose colour changes
    float inDelay = 0.0f;             // seconds before the fade in starts
    float outDelay = 0.0f;            // seconds before the fade out starts
    float transitionTime = 0.6f;      // seconds; each fade lasts half of it
    glm::vec4 startingValue{1.0f, 1.0f, 1.0f, 0.0f};  // hidden colour (RGBA 0..1)
    glm::vec4 endingValue{1.0f};                      // shown colour
    bool useCurrentColor = false;     // fades start from the image's current colour, not startingValue
    float progress = 0.0f;            // 0 hidden .. 1 shown

    // Routines: wait the delay, then one step per frame, stepping at the end of the frame.
    eng::Routine ColorElementIn();
    eng::Routine ColorElementOut();

private:
    glm::vec4 Current() const;
    void Set(const glm::vec4& c) const;
};

}  // namespace game
