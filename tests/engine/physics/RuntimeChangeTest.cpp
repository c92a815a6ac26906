// Changes made while running take effect in the next step, without re-creating anything.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tools/scenes/physics/PhysicsTestContext.h"

namespace eng {
namespace {

// Objects switched off and on again get the shapes they were built with back (pools allocate
// nothing in play), unless a shape changed meanwhile: a box resting on a floor shows both sizes.
TEST(PhysicsRuntimeChanges, SwitchedOffAndOnKeepsItsShapesUnlessOneChangedMeanwhile) {
    // The floor is centred on y = 0, so its top is half its height: the floor of height 3 ends at
    // 1.5 and carries the box's centre at 1.5 + 0.5 = 2.
    const struct {
        const char* what;
        glm::vec3 boxSize, floorSize;
        float restY;  // the box's centre at rest: floor top + half the box
    } kCases[] = {
        {"nothing changed", {1, 1, 1}, {10, 1, 10}, 0.5f + 0.5f},
        {"the body's box grew while off", {1, 2, 1}, {10, 1, 10}, 0.5f + 1.0f},
        {"the floor grew while off", {1, 1, 1}, {10, 3, 10}, 1.5f + 0.5f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        test::PhysicsTestContext ctx;
        GameObject& floor = ctx.Box("Floor", {0, 0, 0}, {10, 1, 10}, 0.0f);
        GameObject& box = ctx.Box("Box", {0, 3, 0}, {1, 1, 1}, 1.0f);
        ctx.StepSeconds(2.0f);
        // Fatal, because a box that never came to rest at its first size would make the comparison
        // after the switch meaningless.
        ASSERT_NEAR(box.transform().position().y, 1.0f, 0.02f);
        box.SetActive(false);
        floor.SetActive(false);
        ctx.Steps(2);
        // Both setters run in each case, so the first row also covers writing a size equal to the
        // old one.
        box.GetComponent<BoxCollider>()->SetSize(c.boxSize);
        floor.GetComponent<BoxCollider>()->SetSize(c.floorSize);
        // High enough to start clear of the largest shapes: a box of height 2 reaches down to 4,
        // above the tallest floor's top at 1.5.
        box.transform().SetPosition({0, 5, 0});
        floor.SetActive(true);
        box.SetActive(true);
        ctx.StepSeconds(3.0f);
        EXPECT_NEAR(box.transform().position().y, c.restY, 0.03f);
    }
}

TEST(PhysicsRuntimeChanges, KinematicAndBackKeepsNoVelocityWrittenMeanwhile) {
    test::PhysicsTestContext ctx;
    GameObject& go = ctx.Box("Body", {0, 10, 0}, {1, 1, 1}, 1.0f);
    auto& body = *go.GetComponent<Rigidbody>();
    ctx.StepSeconds(0.5f);
    // Half a second of gravity gives about -4.9; this confirms there is a real velocity to lose.
    EXPECT_LT(body.velocity().y, -4.0f);
    // The velocity must read zero straight away, before a step has run.
    body.SetIsKinematic(true);
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
    // The velocity and the impulse must be dropped, not kept for the moment the body becomes
    // dynamic again.
    body.SetVelocity({5, 5, 5});
    body.AddForce({0, 1000, 0}, ForceMode::Impulse);
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
    const glm::vec3 held = go.transform().position();
    ctx.StepSeconds(0.5f);
    // Exact equality is intended: a kinematic body that nobody moves must not drift at all.
    EXPECT_EQ(go.transform().position(), held);
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
    body.SetIsKinematic(false);
    ctx.Steps(1);
    // Only one step of gravity: nothing written while kinematic was kept.
    EXPECT_NEAR(body.velocity().x, 0.0f, 1e-5f);
    // One step gives -9.81 × 0.02 = -0.196, so neither the fall from before the switch nor the
    // values written during it have come back.
    EXPECT_NEAR(body.velocity().y, -9.81f * Time::fixedDeltaTime, 1e-4f);
    EXPECT_LT(go.transform().position().y, held.y);
}

TEST(PhysicsRuntimeChanges, VelocityGivenRightAfterLeavingKinematicIsKept) {
    // Resuming a paused ragdoll: dynamic again, then its stored velocity back at once.
    test::PhysicsTestContext ctx;
    auto& body = *ctx.Box("Bone", {0, 10, 0}, {1, 1, 1}, 1.0f).GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetIsKinematic(true);
    ctx.Steps(3);
    body.SetIsKinematic(false);
    // No step lies between leaving kinematic and this call, so the body must accept a velocity as
    // soon as it is switched. The check before the step covers the stored value, the ones after it
    // the simulated result.
    body.AddForce({2, 0, 0}, ForceMode::VelocityChange);
    body.SetAngularVelocity({0, 1, 0});
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-5f);
    ctx.Steps(1);
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-5f);
    EXPECT_NEAR(body.angularVelocity().y, 1.0f - body.angularDrag() * Time::fixedDeltaTime, 1e-5f);  // damped
    // The velocity also has to move the body in that same step, by 2 × 0.02 = 0.04.
    EXPECT_NEAR(body.position().x, 2.0f * Time::fixedDeltaTime, 1e-5f);
}

TEST(PhysicsRuntimeChanges, KinematicMovePositionPushesAndCollisionsOffPassesThrough) {
    test::PhysicsTestContext ctx;
    GameObject& paddle = ctx.Box("Paddle", {0, 0, 0}, {1, 1, 1}, 1.0f);
    auto& kinematic = *paddle.GetComponent<Rigidbody>();
    kinematic.SetIsKinematic(true);
    auto& ball = *ctx.Sphere("Ball", {1.2f, 0, 0}, 0.5f, 1.0f).GetComponent<Rigidbody>();
    ball.SetUseGravity(false);
    for (int i = 1; i <= 10; ++i) {
        // One new target per step: 0.05 units in 0.02 s is the speed the ball is compared with
        // below, and ten targets end at 0.5.
        kinematic.MovePosition({0.05f * i, 0, 0});
        ctx.Steps(1);
    }
    EXPECT_NEAR(paddle.transform().position().x, 0.5f, 1e-5f);
    EXPECT_GT(ball.velocity().x, 1.0f);  // pushed at about the paddle's 2.5 units/s
    // With collisions off a body falls through the floor without a call.
    ctx.Box("Floor", {0, -5.5f, 0}, {10, 1, 10}, 0);
    GameObject& crate = ctx.Box("Crate", {3, -4, 0}, {1, 1, 1}, 1.0f);
    // Recording starts before the fall, so a contact with the floor would appear in the log.
    ctx.Record(crate);
    // With collisions on, the crate would land on the floor's top at -5 and rest with its centre
    // at -4.5.
    crate.GetComponent<Rigidbody>()->SetDetectCollisions(false);
    ctx.StepSeconds(1.0f);
    // The floor reaches from -5 down to -6, so the crate's centre has left it through the
    // underside.
    EXPECT_LT(crate.transform().position().y, -6.0f);
    EXPECT_TRUE(ctx.log.events.empty());
}

TEST(PhysicsRuntimeChanges, FrozenAxesHold) {
    test::PhysicsTestContext ctx;
    auto& body = *ctx.Box("Candy", {0, 5, 2}, {0.3f, 0.3f, 0.3f}, 1.0f).GetComponent<Rigidbody>();
    // Flags combine with a bitwise or: z and all rotation are held, while x and y stay free.
    body.SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation);
    // The push has a z part and acts away from the centre, so an unconstrained body would both
    // leave z = 2 and spin.
    body.AddForceAtPosition({3, 2, 5}, {0.1f, 5.1f, 2.1f}, ForceMode::Impulse);
    ctx.StepSeconds(0.5f);
    EXPECT_NEAR(body.position().z, 2.0f, 1e-5f);
    // An impulse of 3 on a mass of 1 covers about 1.5 units in half a second, which shows that the
    // free axis still moves.
    EXPECT_GT(body.position().x, 1.0f);
    EXPECT_NEAR(glm::length(body.angularVelocity()), 0.0f, 1e-6f);
    body.SetConstraints(RigidbodyConstraints::None);
    body.AddForce({0, 0, 1}, ForceMode::VelocityChange);
    ctx.Steps(1);
    // One unit per second for one step reaches 2.02, so the axis is free again in the first step
    // after the constraints are cleared.
    EXPECT_GT(body.position().z, 2.01f);
}

TEST(PhysicsRuntimeChanges, MassChangesApplyToTheNextImpulse) {
    test::PhysicsTestContext ctx;
    auto& body = *ctx.Box("Fish", {0, 0, 0}, {1.2f, 0.8f, 1.6f}, 10.0f).GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    ctx.Steps(1);
    // Goes up and back down, so a change that took effect in one direction alone would be caught.
    const float masses[] = {10.0f, 1000.0f, 10.0f};
    for (float m : masses) {
        body.SetMass(m);
        // Clears the previous pass's result, so the velocity after the step comes from this
        // impulse: 100 / 10 = 10 or 100 / 1000 = 0.1.
        body.SetVelocity({0, 0, 0});
        body.AddForce({100, 0, 0}, ForceMode::Impulse);
        ctx.Steps(1);
        EXPECT_NEAR(body.velocity().x, 100.0f / m, 1e-4f) << m;
        // The inertia must follow the mass as well. The constants are the squared y and z sides,
        // 0.8² and 1.6², giving about 2.67 for a mass of 10.
        EXPECT_NEAR(body.inertiaTensor().x, m / 12.0f * (0.64f + 2.56f), 0.05f * body.inertiaTensor().x) << m;
    }
}

TEST(PhysicsRuntimeChanges, BoxColliderResizedTakesItsNewSize) {
    test::PhysicsTestContext ctx;
    ctx.Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, 0);
    GameObject& go = ctx.Box("Fish", {0, 0.5f, 0}, {1.2f, 0.8f, 1.6f}, 10.0f);
    auto* box = go.GetComponent<BoxCollider>();
    ctx.StepSeconds(1.0f);
    EXPECT_NEAR(go.transform().position().y, 0.4f, 0.02f);
    // Grows the box where it rests: with its centre at 0.4 and a half height of 0.9 it reaches 0.5
    // into the ground and has to be pushed out.
    box->SetSize({2.1f, 1.8f, 2.0f});
    ctx.StepSeconds(1.5f);
    EXPECT_NEAR(go.transform().position().y, 0.9f, 0.03f);
    // The shrunken box is left about 0.5 above the ground, so a body that stayed at rest would
    // hang in the air and fail the next check.
    box->SetSize({1.2f, 0.8f, 1.6f});
    ctx.StepSeconds(1.5f);
    EXPECT_NEAR(go.transform().position().y, 0.4f, 0.02f);
    // A static box resized is hit at its new face by a ray at once.
    GameObject& wall = ctx.Box("Wall", {10, 0, 0}, {1, 1, 1}, 0);
    // No step follows before the ray is cast. The near face moves from 10 - 0.5 = 9.5 to 10 - 2 =
    // 8.
    wall.GetComponent<BoxCollider>()->SetSize({4, 1, 1});
    RaycastHit hit;
    // The origin lies inside the Fish box, so a hit on the wall also depends on the ray not
    // reporting the collider it starts in.
    ASSERT_TRUE(Physics::Raycast({0, 0.3f, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, 8.0f, 1e-3f);
}

TEST(PhysicsRuntimeChanges, WritingTheTransformTeleportsTheBody) {
    test::PhysicsTestContext ctx;
    GameObject& go = ctx.Box("Body", {0, 10, 0}, {1, 1, 1}, 1.0f);
    auto& body = *go.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    ctx.Steps(5);
    go.transform().SetPosition({-7, 2, 3});
    ctx.Steps(1);
    // The step first takes the written position, then moves the body by its velocity: -7 + 1 ×
    // 0.02.
    EXPECT_NEAR(body.position().x, -7 + 0.02f, 1e-4f);
    EXPECT_NEAR(go.transform().position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);  // velocity kept across the teleport
    // A parent moved carries a nested body along.
    GameObject& holder = GameObject::Create("Holder");
    GameObject& child = ctx.Box("Child", {0, 0, 0}, {1, 1, 1}, 1.0f, &holder.transform());
    child.GetComponent<Rigidbody>()->SetUseGravity(false);
    ctx.Steps(1);
    // Only the parent is written. The child's body must notice that its world position changed,
    // although its local position did not.
    holder.transform().SetPosition({0, 0, 333.06f});
    ctx.Steps(1);
    EXPECT_NEAR(child.GetComponent<Rigidbody>()->position().z, 333.06f, 1e-3f);
}

// Turns its body kinematic on its first contact.
class FreezeOnContact : public Component {
public:
    int calls = 0;
    void OnCollisionEnter(const Collision&) override {
        ++calls;
        // Runs while contacts are being reported, so the switch has to be accepted in the middle
        // of that pass.
        GetComponent<Rigidbody>()->SetIsKinematic(true);
    }
};

TEST(PhysicsRuntimeChanges, KinematicSwitchInsideAContactCallHoldsFromTheNextStep) {
    test::PhysicsTestContext ctx;
    GameObject& ground = ctx.Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, 0);
    GameObject& ball = ctx.Sphere("Ball", {0, 3, 0}, 0.5f, 1.0f);
    // Added before the fall, so it is there for the first contact.
    auto& freeze = ball.AddComponent<FreezeOnContact>();
    ctx.Record(ground);
    // Falling less than 3 units takes under 0.8 s, which leaves time after the contact for
    // unwanted further calls to be counted.
    ctx.StepSeconds(1.5f);
    ASSERT_EQ(freeze.calls, 1);
    EXPECT_TRUE(ball.GetComponent<Rigidbody>()->isKinematic());
    // The ground heard of it too, in the same step.
    EXPECT_EQ(ctx.log.Count(test::ContactEvent::Kind::CollisionEnter, "Ground", "Ball"), 1);
    const glm::vec3 at = ball.transform().position();
    ctx.StepSeconds(1.0f);
    // Exact equality again: the ball must stay where the switch left it, with no gravity and no
    // push out of the ground.
    EXPECT_EQ(ball.transform().position(), at);
    EXPECT_EQ(freeze.calls, 1);
    // Kinematic against static: no more calls of any kind.
    EXPECT_EQ(ctx.log.Count(test::ContactEvent::Kind::CollisionExit, "Ground"), 0);
}

}  // namespace
}  // namespace eng
