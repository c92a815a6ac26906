/*
 * Turns a rope's hanging joints into one smooth line. Awake looks the joints up by name and sizes
 * the rows; DrawRope then runs at start and again each frame, reducing the joints to control
 * points, extending them with SplineHelper and sampling the curve into the line renderer. The rows
 * are members kept between frames, and until Awake has filled them numJoints is 0 and nothing is
 * drawn.
 */
#include "game/minigames/pinata/Rope.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/minigames/pinata/SplineHelper.h"

namespace game {

void Rope::Awake() {
    eng::Transform& self = transform();
    // One child is the line, not a joint: five children give numJoints 4, which are RopeTop and
    // RopeSegment1 to RopeSegment3.
    numJoints = self.childCount() - 1;
    myJoints.assign(static_cast<size_t>(std::max(numJoints, 0)), {});
    if (numJoints > 0) myJoints[0] = self.Find("RopeTop");
    for (int i = 1; i < numJoints; ++i) myJoints[static_cast<size_t>(i)] = self.Find("RopeSegment" + std::to_string(i));
    if (numJoints > 0 && myJoints.back()) ropeEnd = myJoints.back()->Find("RopeEnd");
    if (numJoints < 2 || !ropeEnd) eng::Log::Warning("Rope '{}': needs two joints and a RopeEnd", name());
    resolution = std::max(resolution, 1);
    offset = 1.0f / static_cast<float>(resolution);
    finalPositions.assign(static_cast<size_t>(resolution + 1), glm::vec3(0.0f));
    controlPoints_.reserve(static_cast<size_t>(std::max(numJoints, 2)));
    positions.reserve(controlPoints_.capacity() + 2);
}

void Rope::Start() {
    DrawRope();
}

void Rope::Update() {
    DrawRope();
}

void Rope::DrawRope() {
    if (numJoints < 2 || !ropeEnd || !myLineRenderer) return;
    for (const auto& joint : myJoints)
        if (!joint) return;
    if (resolution < 1) resolution = 1;
    if (static_cast<int>(finalPositions.size()) != resolution + 1) {  // resolution changed since creation
        offset = 1.0f / static_cast<float>(resolution);
        finalPositions.assign(static_cast<size_t>(resolution + 1), glm::vec3(0.0f));
    }
    if (myLineRenderer->positionCount() != resolution + 1) myLineRenderer->SetPositionCount(resolution + 1);

    controlPoints_.resize(static_cast<size_t>(numJoints));
    const glm::vec3 top = myJoints[0]->localPosition();
    controlPoints_[0] = {top.x, top.y, kLineDepth};
    // The first and last entries are the top and RopeEnd themselves, so the loop fills only the
    // inner ones: four joints give top, middle of segments 1 and 2, middle of segments 2 and 3,
    // end.
    for (int k = 1; k <= numJoints - 2; ++k) {
        const glm::vec3 a = myJoints[static_cast<size_t>(k)]->localPosition();
        const glm::vec3 b = myJoints[static_cast<size_t>(k + 1)]->localPosition();
        controlPoints_[static_cast<size_t>(k)] = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, kLineDepth};
    }
    const glm::vec3 end = ropeEnd->position();
    controlPoints_[static_cast<size_t>(numJoints - 1)] = {end.x, end.y, kLineDepth};

    SplineHelper::AddSplineEndPoints(controlPoints_, positions);
    for (int k = 0; k <= resolution; ++k) {
        const glm::vec3 p = SplineHelper::Interp(positions, static_cast<float>(k) * offset);
        finalPositions[static_cast<size_t>(k)] = p;
        myLineRenderer->SetPosition(k, p);
    }
}

}  // namespace game
