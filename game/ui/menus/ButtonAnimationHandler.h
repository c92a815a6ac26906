#pragma once
// Pops a highlighted button in when it is enabled (from scale 0 after waitTime) and then pulses it
// every 2 seconds until the button is first disabled.
#include "engine/core/Component.h"

namespace game {

class ButtonAnimationHandler : public eng::Component {
public:
    // Seconds of the pop-in (scale 0 -> 1), the wait after it, the punch and the pulse period.
    static constexpr float kPopInSeconds = 0.5f;
    static constexpr float kSettleSeconds = 1.0f;
    static constexpr float kPunchSeconds = 1.5f;
    static constexpr float kPulsePeriod = 2.0f;
    static constexpr float kPunch = 0.3f;  // scale units added at the top of a pulse

    bool shouldPulse = true;  // pulse after the pop-in; cleared for good when the button is disabled
    float waitTime = 0.0f;    // seconds before the button pops in

    // Stops the pulse and puts the button at full size at once.
    void DisablePulse();

    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine PopInAndPulse();
};

}  // namespace game
