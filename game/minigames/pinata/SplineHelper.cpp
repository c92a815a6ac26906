/*
 * Builds and evaluates a curve that passes through its control points. AddSplineEndPoints pads the
 * row so that each real section has a neighbour on both sides; Interp picks the section for t and
 * blends the four points around it. Interp expects the padded row: in an unpadded one the curve
 * would start at the second point.
 */
#include "game/minigames/pinata/SplineHelper.h"

#include <algorithm>
#include <cmath>

namespace game {

std::vector<glm::vec3> SplineHelper::AddSplineEndPoints(std::span<const glm::vec3> points) {
    std::vector<glm::vec3> out;
    AddSplineEndPoints(points, out);
    return out;
}

void SplineHelper::AddSplineEndPoints(std::span<const glm::vec3> points, std::vector<glm::vec3>& out) {
    const size_t n = points.size();
    // The input must not be a view of out, because this resize may move the storage it reads.
    out.resize(n + 2);
    if (n < 2) {
        // Not a curve: the lone point (if any) stands for all four.
        const glm::vec3 p = n == 1 ? points[0] : glm::vec3(0.0f);
        std::fill(out.begin(), out.end(), p);
        return;
    }
    std::copy(points.begin(), points.end(), out.begin() + 1);
    out[0] = points[0] + (points[0] - points[1]);
    out[n + 1] = points[n - 1] + (points[n - 1] - points[n - 2]);
}

glm::vec3 SplineHelper::Interp(std::span<const glm::vec3> points, float t) {
    const int length = static_cast<int>(points.size());
    if (length < 4) return length > 0 ? points[static_cast<size_t>(std::min(1, length - 1))] : glm::vec3(0.0f);
    t = std::clamp(t, 0.0f, 2.0f);
    const int sections = length - 3;
    const float s = t * static_cast<float>(sections);
    // The cap keeps a + 3 inside the row at t = 1. Six points make three sections: t = 0.5 gives s
    // 1.5, a 1, u 0.5; t = 1 gives s 3, a 2, u 1.
    const int a = std::min(static_cast<int>(std::floor(s)), length - 4);
    const float u = s - static_cast<float>(a);
    const glm::vec3& p0 = points[static_cast<size_t>(a)];
    const glm::vec3& p1 = points[static_cast<size_t>(a + 1)];
    const glm::vec3& p2 = points[static_cast<size_t>(a + 2)];
    const glm::vec3& p3 = points[static_cast<size_t>(a + 3)];
    // The section's ends are its inner points, exactly (the polynomial would round there).
    if (u == 0.0f) return p1;
    if (u == 1.0f) return p2;
    return 0.5f * ((-p0 + 3.0f * p1 - 3.0f * p2 + p3) * (u * u * u) + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * (u * u) +
                   (-p0 + p2) * u + 2.0f * p1);
}

}  // namespace game
