/*
 * Samples a uniform Catmull-Rom curve through a list of points, section by section.
 */
#include "engine/render/Spline.h"

#include <algorithm>

namespace eng {

glm::vec3 Spline::CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                             const glm::vec3& p3, float u) {
    const float u2 = u * u, u3 = u2 * u;
    // At u = 0 only 2 * p1 is left, giving p1; at u = 1 the terms sum to 2 * p2, giving p2.
    return 0.5f * ((-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3 + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (-p0 + p2) * u + 2.0f * p1);
}

std::vector<glm::vec3> Spline::Through(const std::vector<glm::vec3>& points, int samplesPerSection) {
    const size_t n = points.size();
    if (n < 2) return points;
    samplesPerSection = std::max(samplesPerSection, 1);
    std::vector<glm::vec3> out;
    out.reserve((n - 1) * static_cast<size_t>(samplesPerSection) + 1);
    // Supplies the neighbours missing at the ends: points at 0 and 10 give -10 for index -1.
    auto at = [&](long i) -> glm::vec3 {
        if (i < 0) return points[0] + (points[0] - points[1]);
        if (i >= static_cast<long>(n)) return points[n - 1] + (points[n - 1] - points[n - 2]);
        return points[static_cast<size_t>(i)];
    };
    for (long s = 0; s + 1 < static_cast<long>(n); ++s)
        for (int k = 0; k < samplesPerSection; ++k)
            out.push_back(CatmullRom(at(s - 1), at(s), at(s + 1), at(s + 2),
                                     static_cast<float>(k) / samplesPerSection));
    // Sections stop short of u = 1, so the last point is added here: 3 points at 8 samples give
    // 17.
    out.push_back(points[n - 1]);
    return out;
}

}  // namespace eng
