#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1).
namespace eng {

enum class Ease {
    Linear,   // constant speed
    OutBack,  // fast start, overshoots by ~10 % and settles (pop-ins)
    InOut,    // slow start and end (cubic)
};

// The eased value of progress t (clamped to 0..1).
float EaseValue(Ease ease, float t);

}  // namespace eng
