#pragma once
// Small value types the effects share: a random range, a float curve and a colour gradient over
// 0..1 (a particle's life, a line's length), both piecewise linear between their keys.
#include <algorithm>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Random.h"

namespace eng {

// A value picked uniformly in [min, max] (min == max: a constant).
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    FloatRange() = default;
    FloatRange(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads naturally
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
    float Pick(RandomStream& random) const { return min == max ? min : random.Range(min, max); }
};

// Keys (t in 0..1, value); empty: the constant 1.
struct FloatCurve {
    std::vector<std::pair<float, float>> keys;
    FloatCurve() = default;
    FloatCurve(std::vector<std::pair<float, float>> k) : keys(std::move(k)) {}  // NOLINT
    float Evaluate(float t) const {
        if (keys.empty()) return 1.0f;
        if (t <= keys.front().first) return keys.front().second;
        for (size_t i = 1; i < keys.size(); ++i)
            if (t <= keys[i].first) {
                const float span = keys[i].first - keys[i - 1].first;
                const float u = span > 0.0f ? (t - keys[i - 1].first) / span : 1.0f;
                return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * u;
            }
        return keys.back().second;
    }
};

// Keys (t in 0..1, RGBA); empty: opaque white.
struct ColorGradient {
    std::vector<std::pair<float, glm::vec4>> keys;
    ColorGradient() = default;
    ColorGradient(std::vector<std::pair<float, glm::vec4>> k) : keys(std::move(k)) {}  // NOLINT
    glm::vec4 Evaluate(float t) const {
        if (keys.empty()) return glm::vec4(1.0f);
        if (t <= keys.front().first) return keys.front().second;
        for (size_t i = 1; i < keys.size(); ++i)
            if (t <= keys[i].first) {
                const float span = keys[i].first - keys[i - 1].first;
                const float u = span > 0.0f ? (t - keys[i - 1].first) / span : 1.0f;
                return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * u;
            }
        return keys.back().second;
    }
};

}  // namespace eng
