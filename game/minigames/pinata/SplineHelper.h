#pragma once
// A uniform Catmull-Rom spline through a row of points, with one extra point mirrored out past each
// end so that the curve starts and ends on the first and last real points.
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace game {

class SplineHelper {
public:
    // A new row two longer than points (n >= 2): entries 1..n are the points; entry 0 is p0 mirrored
    // through p1 (p0 + (p0 - p1)), entry n+1 is p(n-1) mirrored through p(n-2).
    static std::vector<glm::vec3> AddSplineEndPoints(std::span<const glm::vec3> points);
    // The same into out (resized to n + 2; keeps its capacity, so a reused row never allocates).
    static void AddSplineEndPoints(std::span<const glm::vec3> points, std::vector<glm::vec3>& out);
    // The point at t on the spline through points (end points included, length >= 4): t is
    // clamped to [0, 2]; t = 0 is the first real point and t = 1 the last.
    static glm::vec3 Interp(std::span<const glm::vec3> points, float t);
};

}  // namespace game
