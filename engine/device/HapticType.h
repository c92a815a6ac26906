#pragma once
// Kinds of short haptic pulse, as phones offer them.
namespace eng {

enum class HapticType {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6
};

// The kind's name ("Warning"), for log lines.
const char* HapticTypeName(HapticType type);

}  // namespace eng
