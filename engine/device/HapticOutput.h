#pragma once
// Where vibrations and haptic pulses go: the device's motor, or a log line where there is none.
// Device only calls it while vibration is switched on.
#include "engine/device/HapticType.h"

namespace eng {

class HapticOutput {
public:
    virtual ~HapticOutput() = default;
    // A plain vibration of this length (milliseconds; phones use ~40-400).
    virtual void Vibrate(int milliseconds) = 0;
    // One short pulse of the given kind.
    virtual void Pulse(HapticType type) = 0;
};

// The default output: writes one information line per request (no vibration hardware).
class LogHapticOutput final : public HapticOutput {
public:
    void Vibrate(int milliseconds) override;
    void Pulse(HapticType type) override;
};

}  // namespace eng
