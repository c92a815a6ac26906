#pragma once
// Vibration through SDL's haptic devices (phones' motors, rumble pads); falls back to log lines
// when the machine has no haptic device with rumble.
#include "engine/device/HapticOutput.h"

namespace eng {

class SdlHapticOutput final : public HapticOutput {
public:
    SdlHapticOutput();  // opens the first haptic device that can rumble, if any
    ~SdlHapticOutput() override;
    SdlHapticOutput(const SdlHapticOutput&) = delete;
    SdlHapticOutput& operator=(const SdlHapticOutput&) = delete;

    void Vibrate(int milliseconds) override;
    void Pulse(HapticType type) override;
    // True when a device was opened (else every request becomes a log line).
    bool hasHardware() const { return haptic_ != nullptr; }

private:
    void* haptic_ = nullptr;  // SDL_Haptic*
    bool subsystemStarted_ = false;
    LogHapticOutput fallback_;
};

}  // namespace eng
