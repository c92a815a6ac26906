/*
 * Fades a graphic's colour by moving progress between 0 and 1 and blending towards endingValue.
 * Both directions write the same progress field, so only one routine may run on an element at a
 * time.
 */
#include "game/ui/menus/ColoredElement.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/Time.h"

namespace game {

glm::vec4 ColoredElement::Current() const {
    eng::Graphic* g = element.get();
    // Without a graphic the fade still runs its course, from startingValue, and Set writes
    // nothing.
    return g ? g->color : startingValue;
}

void ColoredElement::Set(const glm::vec4& c) const {
    if (eng::Graphic* g = element.get()) g->color = c;
}

eng::Routine ColoredElement::ColorElementIn() {
    if (inDelay > 0.0f) co_await eng::WaitForSeconds(inDelay);
    progress = 0.0f;
    // Read after the delay, so a colour changed during the wait is the one used.
    const glm::vec4 from = useCurrentColor ? Current() : startingValue;
    // The floor keeps a zero transitionTime from dividing by zero; the default 0.6 gives a 0.3 s
    // fade.
    const float half = std::max(transitionTime * 0.5f, 1e-6f);
    while (true) {
        if (progress >= 1.0f) {
            // Writes the exact end colour one pass after progress reaches 1.
            Set(endingValue);
            co_return;
        }
        progress += eng::Time::deltaTime / half;
        Set(glm::mix(from, endingValue, std::clamp(progress, 0.0f, 1.0f)));
        co_await eng::WaitForEndOfFrame();
    }
}

eng::Routine ColoredElement::ColorElementOut() {
    if (outDelay > 0.0f) co_await eng::WaitForSeconds(outDelay);
    progress = 1.0f;
    const glm::vec4 from = useCurrentColor ? Current() : startingValue;
    const float half = std::max(transitionTime * 0.5f, 1e-6f);
    while (true) {
        if (progress <= 0.0f) {
            Set(startingValue);
            co_return;
        }
        progress -= eng::Time::deltaTime / half;
        Set(glm::mix(from, endingValue, std::clamp(progress, 0.0f, 1.0f)));
        co_await eng::WaitForEndOfFrame();
    }
}

}  // namespace game
