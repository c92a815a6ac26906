// The four force modes, applied at the centre, at a point and in local axes: the velocity change
// after one fixed step matches Δv = f·step/m, f·step, f/m, f (and the matching spin).
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tools/scenes/physics/PhysicsTestContext.h"

namespace eng {
namespace {

// Pushes and twists a box for one fixed step and compares the change in its velocity and spin with
// values computed from the formulas. Where and Case form a table of each force mode against each
// way of applying a force; a row becomes one call on the body and one expected scale. The force
// and torque tests run a step before they measure, so the baseline already includes the placed
// body. The remaining tests cover what those formulas rest on: the centre of mass, gravity and the
// inertia of a box.
enum class Where { Centre, AtPoint, Local };

struct Case {
    const char* label;
    ForceMode mode;
    Where where;
};

// Deliberately not 1, so a mode that wrongly uses or skips the mass shows up: an impulse scales by
// 1 / 2.5 = 0.4, a velocity change by 1.
constexpr float kMass = 2.5f;
const glm::vec3 kForce{3.0f, -1.5f, 2.0f};
// Not parallel to kForce: the cross product is (0.6, -1.8, -2.25), so a push at this arm gives
// torque about all three axes.
const glm::vec3 kArm{0.3f, 0.6f, -0.4f};  // point of application from the centre, world

void ExpectNear(const glm::vec3& got, const glm::vec3& want, const char* what, const char* label) {
    // EXPECT rather than ASSERT, so one bad axis does not hide the other two.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << label << " " << what << " axis " << i;
}

TEST(PhysicsForceModes, VelocityChangeAfterOneStepMatchesTheFormula) {
    const Case cases[] = {
        {"Force centre", ForceMode::Force, Where::Centre},
        {"Acceleration centre", ForceMode::Acceleration, Where::Centre},
        {"Impulse centre", ForceMode::Impulse, Where::Centre},
        {"VelocityChange centre", ForceMode::VelocityChange, Where::Centre},
        {"Force at point", ForceMode::Force, Where::AtPoint},
        {"Acceleration at point", ForceMode::Acceleration, Where::AtPoint},
        {"Impulse at point", ForceMode::Impulse, Where::AtPoint},
        {"VelocityChange at point", ForceMode::VelocityChange, Where::AtPoint},
        {"Force local", ForceMode::Force, Where::Local},
        {"Acceleration local", ForceMode::Acceleration, Where::Local},
        {"Impulse local", ForceMode::Impulse, Where::Local},
        {"VelocityChange local", ForceMode::VelocityChange, Where::Local},
    };
    for (const Case& c : cases) {
        test::PhysicsTestContext ctx;
        GameObject& go = ctx.Box("Body", {0, 5, 0}, {1.0f, 2.0f, 3.0f}, kMass);
        // angleAxis needs a unit axis, hence the normalize. The tilt makes local and world
        // directions differ; without it the Local rows would pass even if the force were never
        // rotated.
        const glm::quat rot = glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(0.2f, 1, 0.3f)));
        go.transform().SetRotation(rot);
        auto& body = *go.GetComponent<Rigidbody>();
        // Gravity and both drags would also change the velocities during the measured step, so
        // they are switched off before the baseline is taken.
        body.SetUseGravity(false);
        body.SetDrag(0);
        body.SetAngularDrag(0);
        // A moving start shows that a force adds to the velocity instead of replacing it.
        body.SetVelocity({1.0f, 0.0f, -0.5f});
        ctx.Steps(1);  // the rotation is taken up; the body moves on at its velocity
        const glm::vec3 v0 = body.velocity();
        const glm::vec3 w0 = body.angularVelocity();
        ASSERT_NEAR(glm::length(w0), 0.0f, 1e-6f) << c.label;

        const float dt = Time::fixedDeltaTime;
        glm::vec3 worldForce = kForce;
        switch (c.where) {
            case Where::Centre: body.AddForce(kForce, c.mode); break;
            // The centre of mass is read here and not taken from the spawn point, because the
            // first step has already moved the body along its velocity.
            case Where::AtPoint: body.AddForceAtPosition(kForce, body.worldCenterOfMass() + kArm, c.mode); break;
            case Where::Local:
                body.AddRelativeForce(kForce, c.mode);
                // Velocities are compared in world axes, so the local force is turned by the
                // rotation the body has when the force is applied.
                worldForce = body.rotation() * kForce;
                break;
        }
        // Per unit of "scaled force": Force f·dt/m, Acceleration f·dt, Impulse f/m, VelocityChange f.
        float scale = 0;
        // With a step of 0.02 s, Force scales by 0.02 / 2.5 = 0.008, so the x part of kForce, 3,
        // adds 0.024 to the velocity.
        switch (c.mode) {
            case ForceMode::Force: scale = dt / kMass; break;
            case ForceMode::Acceleration: scale = dt; break;
            case ForceMode::Impulse: scale = 1.0f / kMass; break;
            case ForceMode::VelocityChange: scale = 1.0f; break;
        }
        // These two modes do not depend on the step length, so their effect must be readable
        // before the step runs. The later dv check then proves that the step does not add it a
        // second time.
        const bool atOnce = c.mode == ForceMode::Impulse || c.mode == ForceMode::VelocityChange;
        if (atOnce) ExpectNear(body.velocity(), v0 + worldForce * scale, "velocity at once", c.label);

        // Spin: Δω = I⁻¹ (r × f) times the same mode factor, with the mass factor on the torque.
        const glm::mat3 r = glm::mat3_cast(body.rotation());
        // The tensor holds one moment per body axis. Reading the product below from the right, a
        // world torque is turned into body axes, divided by the moments and turned back to world.
        const glm::vec3 inertia = body.inertiaTensor();
        const glm::mat3 invInertiaWorld =
            r * glm::mat3(1.0f / inertia.x, 0, 0, 0, 1.0f / inertia.y, 0, 0, 0, 1.0f / inertia.z) * glm::transpose(r);
        glm::vec3 expectedSpin(0.0f);
        // Multiplying by kMass takes the mass back out of the scale, since the inverse inertia
        // already contains it: Force leaves dt, Impulse leaves 1, Acceleration leaves dt·m and
        // VelocityChange leaves m. The Centre and Local rows keep an expected spin of zero.
        if (c.where == Where::AtPoint) expectedSpin = invInertiaWorld * glm::cross(kArm, kForce) * (scale * kMass);

        ctx.Steps(1);
        ExpectNear(body.velocity() - v0, worldForce * scale, "dv", c.label);
        ExpectNear(body.angularVelocity() - w0, expectedSpin, "dw", c.label);
    }
}

// The body is never rotated before the torque, so its inertia axes match the world axes and a
// division per component is enough. Acceleration and VelocityChange leave the inertia out
// altogether.
TEST(PhysicsForceModes, TorqueModesChangeSpinByTheFormula) {
    const glm::vec3 torque{0.4f, -0.2f, 0.3f};
    const ForceMode modes[] = {ForceMode::Force, ForceMode::Acceleration, ForceMode::Impulse, ForceMode::VelocityChange};
    for (ForceMode mode : modes) {
        test::PhysicsTestContext ctx;
        GameObject& go = ctx.Box("Body", {0, 5, 0}, {1.0f, 2.0f, 3.0f}, kMass);
        auto& body = *go.GetComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetAngularDrag(0);
        ctx.Steps(1);
        const glm::vec3 inertia = body.inertiaTensor();
        const float dt = Time::fixedDeltaTime;
        body.AddTorque(torque, mode);
        ctx.Steps(1);
        glm::vec3 want(0.0f);
        switch (mode) {
            // About x the inertia is near 2.5 / 12 × (4 + 9) = 2.71, so a torque of 0.4 over 0.02
            // s gives about 0.003 rad/s.
            case ForceMode::Force: want = torque / inertia * dt; break;
            case ForceMode::Acceleration: want = torque * dt; break;
            case ForceMode::Impulse: want = torque / inertia; break;
            case ForceMode::VelocityChange: want = torque; break;
        }
        ExpectNear(body.angularVelocity(), want, "w", "torque");
    }
}

TEST(PhysicsForceModes, CentreOfMassFollowsTheColliders) {
    test::PhysicsTestContext ctx;
    GameObject& go = ctx.Box("Body", {0, 5, 0}, {1, 1, 1}, kMass);
    // Moves the shape but not the transform: the object stays at (0, 5, 0) while its centre of
    // mass goes to (1, 5, 0).
    go.GetComponent<BoxCollider>()->SetCenter({1, 0, 0});
    auto& body = *go.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    ctx.Steps(1);
    EXPECT_NEAR(glm::length(body.worldCenterOfMass() - glm::vec3(1, 5, 0)), 0.0f, 1e-5f);
    body.AddForce({0, 10, 0}, ForceMode::Impulse);  // through the centre of mass: no spin
    ctx.Steps(1);
    EXPECT_NEAR(glm::length(body.angularVelocity()), 0.0f, 1e-6f);
    // The transform lies one unit to the left of the centre of mass, so the torque about z is -1 ×
    // 10 = -10 and the spin must be negative.
    body.AddForceAtPosition({0, 10, 0}, go.transform().position(), ForceMode::Impulse);  // off it: spin
    ctx.Steps(1);
    EXPECT_LT(body.angularVelocity().z, -1.0f);
    EXPECT_NEAR(body.worldCenterOfMass().x, 1.0f, 1e-4f);  // it turns about its centre of mass
}

TEST(PhysicsForceModes, GravityIsReadEveryStep) {
    test::PhysicsTestContext ctx;
    auto& body = *ctx.Box("Body", {0, 5, 0}, {1, 1, 1}, kMass).GetComponent<Rigidbody>();
    // Set after the box exists, so a value stored when the body was created would fail the test.
    Physics::gravity = {0, 0, 2};
    ctx.Steps(1);
    EXPECT_NEAR(body.velocity().z, 2 * Time::fixedDeltaTime, 1e-5f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-6f);
    body.SetUseGravity(false);
    ctx.Steps(1);
    // A second step without gravity adds nothing: z stays at 2 × 0.02 = 0.04 instead of reaching
    // 0.08.
    EXPECT_NEAR(body.velocity().z, 2 * Time::fixedDeltaTime, 1e-5f);
}

TEST(PhysicsForceModes, BoxInertiaFollowsItsSize) {
    test::PhysicsTestContext ctx;
    auto& body = *ctx.Box("Body", {0, 5, 0}, {1.0f, 2.0f, 3.0f}, kMass).GetComponent<Rigidbody>();
    ctx.Steps(1);
    const glm::vec3 i = body.inertiaTensor();
    // A solid box has m / 12 times the sum of the squares of the two other full sides; for x that
    // is 2.5 / 12 × 13 = 2.71. The tolerance is five percent of the measured value.
    EXPECT_NEAR(i.x, kMass / 12.0f * (4 + 9), 0.05f * i.x);
    EXPECT_NEAR(i.y, kMass / 12.0f * (1 + 9), 0.05f * i.y);
    EXPECT_NEAR(i.z, kMass / 12.0f * (1 + 4), 0.05f * i.z);
}

}  // namespace
}  // namespace eng
