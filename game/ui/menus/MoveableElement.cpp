/*
 * Slides or scales an element by blending its local position or local scale over several frames.
 * The four public routines only choose a direction and a property; AnimateIn and AnimateOut do the
 * work through Read and Write. All of them share progress, so one element can run only one of them
 * at a time.
 */
#include "game/ui/menus/MoveableElement.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/Time.h"

namespace game {

glm::vec3 MoveableElement::Read(bool scale) const {
    eng::Transform* t = element.get();
    if (!t) return glm::vec3(0.0f);
    return scale ? t->localScale() : t->localPosition();
}

void MoveableElement::Write(bool scale, const glm::vec3& value) const {
    eng::Transform* t = element.get();
    if (!t) return;
    if (scale)
        t->SetLocalScale(value);
    else
        t->SetLocalPosition(value);
}

eng::Routine MoveableElement::AnimateIn(bool scale) {
    progress = 0.0f;
    // Taken once before the loop, because the writes below change the very value it reads.
    const glm::vec3 from = useCurrentPosition ? Read(scale) : startingValue;
    const float half = std::max(transitionTime * 0.5f, 1e-6f);
    while (true) {
        if (progress >= 1.0f) {
            Write(scale, endingValue);
            co_return;
        }
        // With transitionTime 0.6, half is 0.3, so a 0.03 s frame adds 0.1 and the move takes
        // about ten frames. Progress may overshoot 1, hence the clamp.
        progress += eng::Time::deltaTime / half;
        Write(scale, glm::mix(from, endingValue, std::clamp(progress, 0.0f, 1.0f)));
        co_await eng::WaitForEndOfFrame();
    }
}

eng::Routine MoveableElement::AnimateOut(bool scale) {
    progress = 1.0f;
    const glm::vec3 from = useCurrentPosition ? Read(scale) : startingValue;
    const float half = std::max(transitionTime * 0.5f, 1e-6f);
    while (true) {
        if (progress <= 0.0f) {
            // Lands exactly on startingValue, even when the blend began from the element's current
            // value.
            Write(scale, startingValue);
            co_return;
        }
        progress -= eng::Time::deltaTime / half;
        Write(scale, glm::mix(from, endingValue, std::clamp(progress, 0.0f, 1.0f)));
        co_await eng::WaitForEndOfFrame();
    }
}

eng::Routine MoveableElement::MoveElementIn() { return AnimateIn(false); }
eng::Routine MoveableElement::MoveElementOut() { return AnimateOut(false); }
eng::Routine MoveableElement::ScaleElementIn() { return AnimateIn(true); }
eng::Routine MoveableElement::ScaleElementOut() { return AnimateOut(true); }

void MoveableElement::MakeNotchRoom() {
    eng::Transform* t = element.get();
    if (!t || !t->parent()) return;
    glm::vec3 p = t->parent()->localPosition();
    // The shift is relative to where the parent stands, so it adds up: two calls on one parent
    // lower it by 50.
    p.y -= 25.0f;
    t->parent()->SetLocalPosition(p);
}

}  // namespace game
