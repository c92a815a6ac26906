// The rope line: the spline's end points and its straight-line case, drawn through a small rope.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/minigames/pinata/Rope.h"
#include "game/minigames/pinata/SplineHelper.h"
#include "tools/scenes/TestWorld.h"

namespace {

using game::SplineHelper;

TEST(Spline, EndPointsMirrorTheirNeighboursAndTheCurveStartsAndEndsOnTheRealPoints) {
    const std::array<glm::vec3, 4> points = {glm::vec3{0.1f, 0.3f, 1}, {1.1f, 2.3f, 1}, {3.7f, 1.1f, 1},
                                             {4.3f, 5.9f, 1}};
    const auto padded = SplineHelper::AddSplineEndPoints(points);
    ASSERT_EQ(padded.size(), 6u);
    EXPECT_EQ(padded[0], points[0] + (points[0] - points[1]));
    EXPECT_EQ(padded[5], points[3] + (points[3] - points[2]));
    for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(padded[i + 1], points[i]);
    EXPECT_EQ(SplineHelper::Interp(padded, 0.0f), points[0]);
    EXPECT_EQ(SplineHelper::Interp(padded, 1.0f), points[3]);
    EXPECT_EQ(SplineHelper::Interp(padded, -0.5f), points[0]);  // t clamps at 0
    // Through the inner points at their section boundaries.
    EXPECT_NEAR(SplineHelper::Interp(padded, 1.0f / 3.0f).y, 2.3f, 1e-5f);
    EXPECT_NEAR(SplineHelper::Interp(padded, 2.0f / 3.0f).x, 3.7f, 1e-5f);
}

TEST(Rope, ThreeControlPointsInALineDrawAStraightLine) {
    eng::test::TestWorld world;
    // The rope: top at (0,0), two segments, the end hanging at (2,0), and the line.
    eng::GameObject& ropeGo = eng::GameObject::Create("Rope");
    eng::GameObject::Create("RopeTop", &ropeGo.transform());
    eng::GameObject& s1 = eng::GameObject::Create("RopeSegment1", &ropeGo.transform());
    s1.transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
    eng::GameObject& s2 = eng::GameObject::Create("RopeSegment2", &ropeGo.transform());
    s2.transform().SetLocalPosition({1.5f, 0.0f, 0.0f});
    eng::GameObject::Create("RopeEnd", &s2.transform()).transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
    eng::GameObject& lineGo = eng::GameObject::Create("Line", &ropeGo.transform());
    auto& line = lineGo.AddComponent<eng::LineRenderer>();
    auto& rope = ropeGo.AddComponent<game::Rope>();
    rope.myLineRenderer = &line;
    rope.resolution = 4;
    world.Step(1);

    EXPECT_EQ(rope.numJoints, 3);
    ASSERT_EQ(line.positionCount(), 5);
    for (int k = 0; k <= 4; ++k) {
        const glm::vec3 p = line.positions()[static_cast<size_t>(k)];
        EXPECT_NEAR(p.x, 0.5f * static_cast<float>(k), 1e-5f) << k;
        EXPECT_NEAR(p.y, 0.0f, 1e-6f) << k;
        EXPECT_FLOAT_EQ(p.z, game::Rope::kLineDepth);
    }

    // The line follows the joints every frame.
    s2.transform().SetLocalPosition({1.5f, -1.0f, 0.0f});
    world.Step(1);
    EXPECT_NEAR(line.positions().back().y, -1.0f, 1e-5f);
    EXPECT_NEAR(line.positions()[2].y, -0.5f, 1e-5f);  // through the middle of the two segments
}

}  // namespace
