/*
 * Runs its own clock, separate from the round's timer, and drives both the label and a single
 * burst request from it.
 */
#include "game/minigames/pinata/PinataPanicCountDownTimer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "game/minigames/pinata/PinatapanicManager.h"

namespace game {

void PinataPanicCountDownTimer::Start() {
    currentTime = startingTime;
}

void PinataPanicCountDownTimer::Update() {
    currentTime -= eng::Time::deltaTime;
    if (cdText) {
        // Whole seconds, rounded to nearest (halves away from zero).
        char digits[16];
        std::snprintf(digits, sizeof digits, "%ld", std::lround(currentTime));
        // The text is assigned only when the shown number changes, not every frame.
        if (cdText->text != digits) cdText->text = digits;
    }
    if (currentTime <= 0.0f) {
        currentTime = 0.0f;
        if (cdText) cdText->gameObject().SetActive(false);
    } else if (currentTime < kBurstBelow && !controlBurstmode) {
        // The manager clears enableBurst when it acts on it, so controlBurstmode is what keeps
        // this from asking again.
        if (pinatapanicManager) pinatapanicManager->enableBurst = true;
        controlBurstmode = true;
    }
}

}  // namespace game
