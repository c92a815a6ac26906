// Effects on the CPU: blob shadows following height, Catmull-Rom lines through points, and the
// triangles the effects pass builds for lines, sprites and particles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectBatch.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Spline.h"
#include "engine/render/SpriteRenderer.h"
#include "tools/scenes/TestWorld.h"

namespace eng {
namespace {

TEST(BlobShadowTest, AlphaAndSizeFollowTheHeight) {
    test::TestWorld world;
    GameObject& ball = GameObject::Create("Ball");
    auto& s = ball.AddComponent<BlobShadow>();
    s.groundHeight = 1.0f;
    struct Case {
        float y, alpha, radius;
    };
    // maxAlpha 0.4, fades out at 5 above the ground, shrinks to half its 0.5 radius.
    for (Case c : {Case{1.0f, 0.4f, 0.5f}, Case{0.0f, 0.4f, 0.5f}, Case{3.5f, 0.2f, 0.375f},
                   Case{6.0f, 0.0f, 0.25f}, Case{20.0f, 0.0f, 0.25f}}) {
        SCOPED_TRACE(c.y);
        ball.transform().SetPosition({2.0f, c.y, -3.0f});
        EXPECT_NEAR(s.alpha(), c.alpha, 1e-5f);
        EXPECT_NEAR(s.currentRadius(), c.radius, 1e-5f);
        EXPECT_EQ(s.groundPoint(), glm::vec3(2.0f, 1.0f, -3.0f));
    }
}

TEST(SplineTest, PassesThroughItsPointsAndStraightStaysStraight) {
    // Three points on a line, two samples per section: evenly spaced on the line.
    auto straight = Spline::Through({{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}, 2);
    const std::vector<glm::vec3> expected = {{0, 0, 1}, {0.5f, 0, 1}, {1, 0, 1}, {1.5f, 0, 1}, {2, 0, 1}};
    ASSERT_EQ(straight.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_LT(glm::length(straight[i] - expected[i]), 1e-5f) << i;
    // A bent one goes through every input point.
    const std::vector<glm::vec3> knots = {{0, 0, 0}, {1, 2, 0}, {3, -1, 0}, {4, 0, 2}};
    auto curve = Spline::Through(knots, 5);
    ASSERT_EQ(curve.size(), 16u);
    for (size_t k = 0; k < knots.size(); ++k) EXPECT_LT(glm::length(curve[k * 5] - knots[k]), 1e-5f) << k;
    EXPECT_EQ(Spline::Through({{1, 1, 1}}, 4).size(), 1u);
}

// A camera at z = -10 looking along +Z, for building camera-facing geometry.
RenderView ViewFrom(Camera& cam) {
    RenderView v;
    v.camera = &cam;
    v.view = cam.worldToCameraMatrix();
    v.projection = cam.projectionMatrix();
    v.viewProjection = v.projection * v.view;
    v.cameraPosition = cam.transform().position();
    return v;
}

class Geometry : public ::testing::Test {
protected:
    test::TestWorld world;
    Camera* cam = nullptr;
    void SetUp() override {
        GameObject& go = GameObject::Create("Camera");
        go.transform().SetPosition({0, 0, -10});
        cam = &go.AddComponent<Camera>();
        cam->orthographic = true;
    }
};

TEST_F(Geometry, LineRibbonHasItsWidthRoundCapsAndGradient) {
    LineRenderer& line = GameObject::Create("Line").AddComponent<LineRenderer>();
    line.SetPositions({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}});
    line.width = 0.2f;
    line.colorGradient = ColorGradient({{0.0f, glm::vec4(1, 0, 0, 1)}, {1.0f, glm::vec4(0, 0, 1, 1)}});
    struct Case {
        bool caps;
        float reachX;  // how far the geometry reaches past the ends
    };
    for (Case c : {Case{true, 1.1f}, Case{false, 1.0f}}) {
        SCOPED_TRACE(c.caps);
        line.roundCaps = c.caps;
        EffectBatch b;
        b.AddLine(line, ViewFrom(*cam));
        ASSERT_GT(b.triangleCount(), 0);
        float minX = 1e9f, maxX = -1e9f, maxY = 0.0f;
        for (const EffectVertex& v : b.vertices) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
            maxY = std::max(maxY, std::abs(v.position.y));
            EXPECT_NEAR(v.position.z, 0.0f, 1e-5f);  // facing the camera
        }
        EXPECT_NEAR(maxX, c.reachX, 1e-4f);
        EXPECT_NEAR(minX, -c.reachX, 1e-4f);
        EXPECT_NEAR(maxY, 0.1f, 1e-4f);  // half the width
        for (const EffectVertex& v : b.vertices) {
            const float t = (std::clamp(v.position.x, -1.0f, 1.0f) + 1.0f) / 2.0f;
            EXPECT_NEAR(v.color.r, 1.0f - t, 0.06f);  // red to blue along the line
        }
    }
    // A width curve narrows the middle.
    line.widthCurve = FloatCurve({{0.0f, 1.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}});
    line.roundCaps = line.roundJoins = false;
    EffectBatch b;
    b.AddLine(line, ViewFrom(*cam));
    ASSERT_EQ(b.vertices.size(), 6u);
    EXPECT_NEAR(std::abs(b.vertices[2].position.y), 0.05f, 1e-4f);
    EXPECT_NEAR(std::abs(b.vertices[0].position.y), 0.1f, 1e-4f);
}

TEST_F(Geometry, SpriteQuadHonoursSizePivotFlipAndTransform) {
    GameObject& go = GameObject::Create("Sprite");
    go.transform().SetPosition({1, 2, 0});
    go.transform().SetLocalScale({2, 2, 2});
    auto& s = go.AddComponent<SpriteRenderer>(nullptr, glm::vec2(1.0f, 0.5f));
    s.pivot = {0.5f, 0.0f};  // standing on its origin
    s.flipX = true;
    glm::vec3 w[4];
    glm::vec2 uv[4];
    s.Corners(w, uv);
    EXPECT_LT(glm::length(w[0] - glm::vec3(0, 2, 0)), 1e-5f);  // bottom-left
    EXPECT_LT(glm::length(w[2] - glm::vec3(2, 3, 0)), 1e-5f);  // top-right
    EXPECT_EQ(uv[0], glm::vec2(1, 0));                         // mirrored
    EXPECT_EQ(uv[2], glm::vec2(0, 1));
}

TEST_F(Geometry, ParticlesAreCameraFacingQuadsFarthestFirst) {
    ParticleSystem& p = GameObject::Create("P").AddComponent<ParticleSystem>();
    p.playOnAwake = false;
    p.shape = ParticleEmitShape::Box;
    p.boxSize = {0, 0, 6};
    p.startSpeed = 0.0f;
    p.startSize = 0.4f;
    p.Emit(20);
    EffectBatch b;
    b.AddParticles(p, ViewFrom(*cam));
    ASSERT_EQ(b.vertices.size(), 80u);
    ASSERT_EQ(b.triangleCount(), 40);
    float lastDepth = 1e9f;
    for (size_t q = 0; q < 20; ++q) {
        const glm::vec3 a = b.vertices[q * 4].position, c = b.vertices[q * 4 + 2].position;
        EXPECT_NEAR(a.z, c.z, 1e-5f);  // in a plane facing the camera
        EXPECT_NEAR(glm::length(c - a), 0.4f * std::sqrt(2.0f), 1e-4f);
        EXPECT_LE(a.z, lastDepth + 1e-5f);  // depth falls from one quad to the next
        lastDepth = a.z;
    }
}

}  // namespace
}  // namespace eng
