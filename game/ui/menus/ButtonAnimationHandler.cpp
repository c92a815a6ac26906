/*
 * Scales a button up from nothing after an optional wait, then punches its scale in a loop while
 * shouldPulse holds.
 */
#include "game/ui/menus/ButtonAnimationHandler.h"

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

void ButtonAnimationHandler::OnEnable() {
    transform().SetLocalScale(glm::vec3(0.0f));
    StartCoroutine(PopInAndPulse(), "PopInAndPulse");
}

void ButtonAnimationHandler::OnDisable() { shouldPulse = false; }

void ButtonAnimationHandler::DisablePulse() {
    shouldPulse = false;
    StopCoroutine("PopInAndPulse");
    // The tween runs apart from the routine, so it is ended too before the scale is set.
    eng::Tween::Kill(transform());
    transform().SetLocalScale(glm::vec3(1.0f));
}

eng::Routine ButtonAnimationHandler::PopInAndPulse() {
    if (waitTime > 0.0f) co_await eng::WaitForSeconds(waitTime);
    eng::Tween::ScaleTo(transform(), glm::vec3(1.0f), kPopInSeconds);
    // The wait outlasts the 0.5 s pop-in, as the 2 s period outlasts the 1.5 s punch, so these
    // tweens don't overlap.
    co_await eng::WaitForSeconds(kSettleSeconds);
    while (shouldPulse) {
        eng::Tween::PunchScale(transform(), glm::vec3(kPunch), kPunchSeconds);
        co_await eng::WaitForSeconds(kPulsePeriod);
    }
}

}  // namespace game
