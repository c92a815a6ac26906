#pragma once
// Draws a chain of jointed segments as one smooth line: every frame a control point per joint
// (the top, the middles between neighbouring joints, the end) goes through a Catmull-Rom spline
// sampled into resolution + 1 points.
//
// Children of the rope's object: "RopeTop", "RopeSegment1", "RopeSegment2", ... and one more child
// that is not a joint (the line); the last joint holds the child "RopeEnd". The rope object stands
// at the world origin, so the joints' local positions are world positions.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class LineRenderer;
class Transform;
}  // namespace eng

namespace game {

class Rope : public eng::Component {
public:
    static constexpr float kLineDepth = 1.0f;  // z of every control point

    eng::Ref<eng::LineRenderer> myLineRenderer;   // draws the line (scene)
    int resolution = 24;                          // line pieces; the line has resolution + 1 points (scene)
    std::vector<eng::Ref<eng::Transform>> myJoints;  // top first
    eng::Ref<eng::Transform> ropeEnd;             // "RopeEnd" under the last joint
    int numJoints = 0;                            // child count - 1
    std::vector<glm::vec3> positions;             // the spline's control points of this frame
    float offset = 0.0f;                          // 1 / resolution
    std::vector<glm::vec3> finalPositions;        // the sampled line

    // Finds the joints and sizes the rows.
    void Awake() override;
    void Start() override;
    void Update() override;
    // Rebuilds the control points and the line from the joints' current places.
    void DrawRope();

private:
    std::vector<glm::vec3> controlPoints_;  // reused every frame, so drawing never allocates
};

}  // namespace game
