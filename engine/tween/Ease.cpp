#include "engine/tween/Ease.h"

#include <algorithm>

namespace eng {

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutBack: {
            // The classic back curve with overshoot constant 1.70158 (about 10 % past the end).
            constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InOut:
            return t < 0.5f ? 4.0f * t * t * t
                            : 1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f) / 2.0f;
    }
    return t;
}

}  // namespace eng
