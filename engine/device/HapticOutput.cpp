/*
 * Turns haptic kinds into names and writes each vibration or pulse request as a log line, standing
 * in for a motor.
 */
#include "engine/device/HapticOutput.h"

#include "engine/core/Log.h"

namespace eng {

const char* HapticTypeName(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            return "Selection";
        case HapticType::Success:
            return "Success";
        case HapticType::Warning:
            return "Warning";
        case HapticType::Failure:
            return "Failure";
        case HapticType::LightImpact:
            return "LightImpact";
        case HapticType::MediumImpact:
            return "MediumImpact";
        case HapticType::HeavyImpact:
            return "HeavyImpact";
    }
    // Reached only by a value outside the enumerators, such as a cast 7. Without a default label,
    // compilers can warn when a new kind lacks its case.
    return "Unknown";
}

void LogHapticOutput::Vibrate(int milliseconds) {
    Log::Info("Device: vibrate {} ms (no vibration hardware)", milliseconds);
}

void LogHapticOutput::Pulse(HapticType type) {
    Log::Info("Device: haptic pulse {} (no vibration hardware)", HapticTypeName(type));
}

}  // namespace eng
