// Forces, velocities and positions that are not finite are refused with a log line and never
// reach the world.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "tools/scenes/physics/PhysicsTestContext.h"

namespace eng {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Each case makes one bad call on a falling body and then expects plain free fall, as if the call
// had not been made.
TEST(PhysicsBadInput, NonFiniteInputIsRefusedAndLogged) {
    struct Case {
        const char* label;
        std::function<void(Rigidbody&)> poke;
    };
    const Case cases[] = {
        {"NaN force", [](Rigidbody& b) { b.AddForce({kNaN, 0, 0}); }},
        {"infinite impulse", [](Rigidbody& b) { b.AddForce({0, kInf, 0}, ForceMode::Impulse); }},
        {"NaN relative force", [](Rigidbody& b) { b.AddRelativeForce({0, 0, kNaN}, ForceMode::VelocityChange); }},
        {"force at a NaN point", [](Rigidbody& b) { b.AddForceAtPosition({1, 0, 0}, {kNaN, 0, 0}); }},
        {"infinite torque", [](Rigidbody& b) { b.AddTorque({-kInf, 0, 0}); }},
        {"NaN velocity", [](Rigidbody& b) { b.SetVelocity({0, kNaN, 0}); }},
        {"infinite angular velocity", [](Rigidbody& b) { b.SetAngularVelocity({kInf, 0, 0}); }},
        {"NaN MovePosition", [](Rigidbody& b) { b.MovePosition({kNaN, 1, 1}); }},
        {"NaN MoveRotation", [](Rigidbody& b) { b.MoveRotation(glm::quat(kNaN, 0, 0, 0)); }},
        {"NaN mass", [](Rigidbody& b) { b.SetMass(kNaN); }},
        {"NaN transform", [](Rigidbody& b) { b.transform().SetPosition({kNaN, 0, 0}); }},
    };
    for (const Case& c : cases) {
        // A new world for each case, so that one bad value cannot spoil the next.
        test::PhysicsTestContext ctx;
        GameObject& go = ctx.Box("Body", {0, 10, 0}, {1, 1, 1}, 2.0f);
        auto& body = *go.GetComponent<Rigidbody>();
        // The body is already falling when the bad call comes, so a refusal that also cleared the
        // velocity would be noticed.
        ctx.Steps(1);
        // Starts after the first step. The count of 1 covers the call and the step after it, so
        // the simulation must not report the value again.
        LogCapture log;
        c.poke(body);
        ctx.Steps(1);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.label;
        EXPECT_TRUE(log.Contains("refused")) << c.label;
        // Two steps of free fall and nothing else.
        const float dt = Time::fixedDeltaTime;
        // With steps of 0.02 s this is -9.81 * 2 * 0.02 = -0.3924. A NaN fails here too, since
        // comparisons with it are false.
        EXPECT_NEAR(body.velocity().y, -9.81f * 2 * dt, 1e-4f) << c.label;
        EXPECT_EQ(body.angularVelocity(), glm::vec3(0.0f)) << c.label;
        EXPECT_EQ(body.mass(), 2.0f) << c.label;
        EXPECT_NEAR(body.position().x, 0.0f, 1e-6f) << c.label;
        // Checked on the body and on the transform, because a bad value could sit in just one of
        // them.
        EXPECT_NEAR(go.transform().position().x, 0.0f, 1e-6f) << c.label;
        EXPECT_LT(body.position().y, 10.0f) << c.label;
    }
}

}  // namespace
}  // namespace eng
