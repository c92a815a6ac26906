#pragma once
// Uniform Catmull-Rom splines through points (lines through rope joints, coin paths).
#include <vector>

#include <glm/vec3.hpp>

namespace eng {

class Spline {
public:
    // The point u (0..1) of the way along the section from p1 to p2, with p0 and p3 its neighbours.
    static glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                const glm::vec3& p3, float u);
    // A smooth line through every point: samplesPerSection points per section between two input
    // points, the ends mirrored through their neighbours; the first and last input points are the
    // first and last output points. Fewer than two points are returned as they are.
    static std::vector<glm::vec3> Through(const std::vector<glm::vec3>& points, int samplesPerSection = 8);
};

}  // namespace eng
