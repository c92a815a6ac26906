// Contact and trigger calls: who gets them, with what, and when nothing is reported.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tools/scenes/physics/PhysicsTestContext.h"

namespace eng {
namespace {

using Kind = test::ContactEvent::Kind;

// Keeps the body's velocity at the start of every step (FixedUpdate runs just before the step).
class VelocityProbe : public Component {
public:
    std::vector<glm::vec3> before;  // before[k]: velocity before step k + 1
    void FixedUpdate() override { before.push_back(GetComponent<Rigidbody>()->velocity()); }
};

// The ground's top is at y = 0 and the ball falls 2 units onto it. The reported impulse is
// compared with one worked out from the ball's own velocities, recorded before and after each
// step.
TEST(PhysicsContacts, BallOnBoxEntersOnceOnEachSideWithTheImpulseThatStoppedIt) {
    test::PhysicsTestContext ctx;
    GameObject& ground = ctx.Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, 0);
    GameObject& ball = ctx.Sphere("Ball", {0, 2.5f, 0}, 0.5f, 2.0f);
    ctx.Record(ground);
    ctx.Record(ball);
    auto& probe = ball.AddComponent<VelocityProbe>();
    auto& body = *ball.GetComponent<Rigidbody>();
    std::vector<glm::vec3> after;  // after[k]: velocity after step k + 1
    const uint64_t first = ctx.step();
    for (int i = 0; i < 100; ++i) {
        ctx.Steps(1);
        after.push_back(body.velocity());
    }
    EXPECT_EQ(ctx.log.Count(Kind::CollisionEnter, "Ball", "Ground"), 1);
    EXPECT_EQ(ctx.log.Count(Kind::CollisionEnter, "Ground", "Ball"), 1);
    EXPECT_EQ(ctx.log.Count(Kind::CollisionExit, "Ball"), 0);
    EXPECT_GT(ctx.log.Count(Kind::CollisionStay, "Ball"), 10);

    const test::ContactEvent* enter = ctx.log.First(Kind::CollisionEnter, "Ball");
    ASSERT_NE(enter, nullptr);
    // The first step of the loop has number first + 1 and index 0. An enter at first + 33 gives k
    // = 32, and after[32] is the velocity behind step 33.
    const size_t k = static_cast<size_t>(enter->step - first) - 1;  // index of the enter step
    // The window starts three steps before the enter step, so a smaller k would index before the
    // loop's first entry.
    ASSERT_GE(k, 3u);
    // Momentum change over the impact window, less what gravity gave: the contact's impulse.
    const float dt = Time::fixedDeltaTime;
    const float m = body.mass();
    const float windowSteps = 4;
    // The size difference lines the lists up from the end, in case FixedUpdate ran before the
    // loop: with 101 entries against 100, before[1] belongs to after[0]. The span runs from the
    // start of the step at index k - 3 to the end of the one at k, four steps.
    const float dv = after[k].y - probe.before[probe.before.size() - after.size() + k - 3].y;
    // Gravity pulled down during all four steps, so its share, 2 * 9.81 * 0.02 * 4 = 1.57, is
    // added back; what is left came from the contact.
    const float expected = m * dv + m * 9.81f * dt * windowSteps;
    EXPECT_GT(expected, 5.0f);  // a real impact: about m·7 units/s
    EXPECT_NEAR(enter->impulse.y, expected, 0.05f * expected);
    EXPECT_NEAR(enter->impulse.x, 0.0f, 0.05f * expected);
    // The ground gets the opposite impulse in the same step.
    const test::ContactEvent* groundEnter = ctx.log.First(Kind::CollisionEnter, "Ground");
    EXPECT_EQ(groundEnter->step, enter->step);
    EXPECT_NEAR(groundEnter->impulse.y, -enter->impulse.y, 1e-4f);
    EXPECT_NEAR(body.position().y, 0.5f, 0.02f);  // resting on the box
}

TEST(PhysicsContacts, ColliderOnAChildNamesItsObjectAndTheBodysTransform) {
    test::PhysicsTestContext ctx;
    GameObject& ground = ctx.Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, 0);
    GameObject& cart = GameObject::Create("Cart");
    cart.transform().SetPosition({0, 1.5f, 0});
    GameObject& wheel = GameObject::Create("Wheel", &cart.transform());
    wheel.transform().SetLocalPosition({0.5f, -0.5f, 0});
    wheel.AddComponent<SphereCollider>().SetRadius(0.4f);
    // The body is added after the child's collider and must still take it over; otherwise the
    // ground would not name Cart as the other body.
    cart.AddComponent<Rigidbody>();
    ctx.Record(ground);
    ctx.Record(cart);
    ctx.Record(wheel);
    ctx.StepSeconds(1.0f);
    const auto* seenByGround = ctx.log.First(Kind::CollisionEnter, "Ground");
    ASSERT_NE(seenByGround, nullptr);
    EXPECT_EQ(seenByGround->other, "Wheel");
    EXPECT_EQ(seenByGround->otherTransform, "Cart");
    EXPECT_EQ(seenByGround->otherBody, "Cart");
    // Both the collider's object and the body's object hear about the ground.
    EXPECT_EQ(ctx.log.Count(Kind::CollisionEnter, "Wheel", "Ground"), 1);
    EXPECT_EQ(ctx.log.Count(Kind::CollisionEnter, "Cart", "Ground"), 1);
    EXPECT_EQ(ctx.log.First(Kind::CollisionEnter, "Cart")->otherTransform, "Ground");
    // The ground has no Rigidbody, so the body name is empty while the transform is that of the
    // collider's own object.
    EXPECT_EQ(ctx.log.First(Kind::CollisionEnter, "Cart")->otherBody, "");
    // The body's own pose was written back to its transform and the wheel followed.
    EXPECT_NEAR(wheel.transform().position().y, 0.4f, 0.03f);
}

TEST(PhysicsContacts, KinematicReportsAgainstDynamicOnly) {
    test::PhysicsTestContext ctx;
    GameObject& wall = ctx.Box("Wall", {3, 0, 0}, {1, 4, 4}, 0);
    GameObject& pusher = ctx.Box("Pusher", {0, 0, 0}, {1, 1, 1}, 1.0f);
    pusher.GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject& ball = ctx.Sphere("Ball", {0, 0, -3}, 0.5f, 1.0f);
    auto& ballBody = *ball.GetComponent<Rigidbody>();
    ballBody.SetUseGravity(false);
    ctx.Record(wall);
    ctx.Record(pusher);
    ctx.Record(ball);
    // Drive the kinematic box through the static wall: nothing to report.
    for (int i = 0; i < 60; ++i) {
        // The wall's near face is at x = 2.5, so the box, 0.5 from centre to face, overlaps it
        // from x = 2 on and ends at 2.95.
        pusher.transform().SetPosition({i * 0.05f, 0, 0});
        ctx.Steps(1);
    }
    EXPECT_TRUE(ctx.log.events.empty());
    // Now drive it into the free ball: both sides report, and the ball is pushed.
    pusher.transform().SetPosition({0, 0, 0});
    // The jump back from x = 2.95 gets its own step, so the drive along z starts from a settled
    // position.
    ctx.Steps(1);
    for (int i = 0; i < 60; ++i) {
        // Contact comes at z = -2, near i = 40: the ball's surface is at -2.5 and the box reaches
        // 0.5 ahead. At 0.05 per 0.02 s step the box moves at 2.5 units/s.
        pusher.transform().SetPosition({0, 0, -i * 0.05f});
        ctx.Steps(1);
    }
    EXPECT_EQ(ctx.log.Count(Kind::CollisionEnter, "Ball", "Pusher"), 1);
    EXPECT_EQ(ctx.log.Count(Kind::CollisionEnter, "Pusher", "Ball"), 1);
    EXPECT_EQ(ctx.log.Count(Kind::CollisionEnter, "Wall"), 0);
    EXPECT_LT(ballBody.velocity().z, -1.0f);
}

TEST(PhysicsContacts, TriggerEntersStaysExitsAndNeverPushes) {
    test::PhysicsTestContext ctx;
    GameObject& zone = ctx.Box("Zone", {0, 0, 0}, {2, 2, 2}, 0);
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject& ball = ctx.Sphere("Ball", {-3, 0, 0}, 0.25f, 1.0f);
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    // At 5 units/s the ball touches the zone at x = -1.25 after 0.35 s and leaves at 1.25 after
    // 0.85 s, about 25 steps inside.
    body.SetVelocity({5, 0, 0});
    ctx.Record(zone);
    ctx.Record(ball);
    ctx.StepSeconds(1.5f);
    EXPECT_EQ(ctx.log.Count(Kind::TriggerEnter, "Zone", "Ball"), 1);
    EXPECT_EQ(ctx.log.Count(Kind::TriggerEnter, "Ball", "Zone"), 1);
    EXPECT_EQ(ctx.log.Count(Kind::TriggerExit, "Zone", "Ball"), 1);
    EXPECT_GT(ctx.log.Count(Kind::TriggerStay, "Zone", "Ball"), 5);
    EXPECT_EQ(ctx.log.Count(Kind::CollisionEnter, "Ball"), 0);
    // In order: enter, stays, exit.
    std::vector<Kind> zoneKinds;
    for (const auto& e : ctx.log.events)
        if (e.receiver == "Zone") zoneKinds.push_back(e.kind);
    EXPECT_EQ(zoneKinds.front(), Kind::TriggerEnter);
    EXPECT_EQ(zoneKinds.back(), Kind::TriggerExit);
    // Compared exactly: even a tiny push from the trigger would fail here.
    EXPECT_EQ(body.velocity(), glm::vec3(5, 0, 0));
    EXPECT_NEAR(body.position().x, -3 + 5 * 1.5f, 1e-3f);
}

TEST(PhysicsContacts, LayersExcludedByTheMatrixNeverTouch) {
    test::PhysicsTestContext ctx;
    GameObject& ground = ctx.Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, 0);
    ground.layer = 9;
    // Created inactive so that its layer is set before the collider and body go live.
    GameObject& ball = GameObject::CreateInactive("Ball");
    ball.layer = 8;
    ball.transform().SetPosition({0, 1, 0});
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>();
    ball.SetActive(true);
    ctx.Record(ground);
    ctx.Record(ball);
    Physics::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped: the matrix is symmetric.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    ctx.StepSeconds(1.0f);
    EXPECT_TRUE(ctx.log.events.empty());
    EXPECT_LT(ball.transform().position().y, -2.0f);
    // Back on: a second ball on the same layer lands.
    Physics::IgnoreLayerCollision(8, 9, false);
    GameObject& ball2 = GameObject::CreateInactive("Ball2");
    ball2.layer = 8;
    ball2.transform().SetPosition({3, 1, 0});
    ball2.AddComponent<SphereCollider>();
    ball2.AddComponent<Rigidbody>();
    ball2.SetActive(true);
    ctx.StepSeconds(1.0f);
    EXPECT_EQ(ctx.log.Count(Kind::CollisionEnter, "Ground", "Ball2"), 1);
    EXPECT_NEAR(ball2.transform().position().y, 0.5f, 0.03f);
}

TEST(PhysicsContacts, RayWithAMaskSkipsOtherLayers) {
    test::PhysicsTestContext ctx;
    GameObject& ground = ctx.Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, 0);
    ground.layer = 9;
    GameObject& crate = ctx.Box("Crate", {0, 2, 0}, {1, 1, 1}, 0);
    crate.layer = 8;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Crate");
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // The mask has one bit per layer. With only bit 9 set the ray passes through the crate on
    // layer 8 and reaches the ground.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100.0f, 1 << 9, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Ground");
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100.0f, 1 << 5, hit));
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 5.0f, 1 << 9, hit));  // too short
}

TEST(PhysicsContacts, DisabledComponentStillGetsItsContactCall) {
    test::PhysicsTestContext ctx;
    ctx.Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, 0);
    GameObject& ball = ctx.Sphere("Ball", {0, 1, 0}, 0.5f, 1.0f);
    // Only the recorder is disabled; the ball and its collider stay active, so the collision
    // itself still happens.
    ctx.Record(ball).SetEnabled(false);
    ctx.StepSeconds(1.0f);
    EXPECT_EQ(ctx.log.Count(Kind::CollisionEnter, "Ball", "Ground"), 1);
}

TEST(PhysicsContacts, InactiveObjectsColliderIsNotHitAndComesBack) {
    test::PhysicsTestContext ctx;
    GameObject& crate = ctx.Box("Crate", {0, 0, 0}, {1, 1, 1}, 0);
    GameObject& ball = ctx.Sphere("Ball", {0, 3, 0}, 0.5f, 1.0f);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
    crate.SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
    ctx.StepSeconds(1.0f);  // and the ball falls through where it was
    EXPECT_LT(ball.transform().position().y, -1.0f);
    crate.SetActive(true);
    // The ball has fallen to about y = -1.9 by now, well below the ray at y = 0, so it cannot be
    // what the ray hits.
    EXPECT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Crate");
    // An inactive body leaves the world too: it does not move while away.
    ball.SetActive(false);
    const glm::vec3 at = ball.transform().position();
    ctx.StepSeconds(0.5f);
    EXPECT_EQ(ball.transform().position(), at);
    // The crate has no Rigidbody and so does not count as a body; the ball was the one body and is
    // out.
    EXPECT_EQ(ctx.physics().bodyCount(), 0);
}

TEST(PhysicsContacts, TriggerReportsExitOfABodyAsleepInsideWhenItMovesAway) {
    test::PhysicsTestContext ctx;
    ctx.Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, 0);
    GameObject& zone = ctx.Box("Zone", {0, 0.5f, 0}, {3, 3, 3}, 0);
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    ctx.Record(zone);
    GameObject& ball = ctx.Sphere("Ball", {0, 0.5f, 0}, 0.5f, 1.0f);
    // Long enough for the resting ball to fall asleep, which the test needs: the exit below must
    // come although the body is not moving.
    ctx.StepSeconds(3.0f);
    ASSERT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_EQ(ctx.log.Count(Kind::TriggerEnter, "Zone", "Ball"), 1);
    // The zone moves and the ball stays, so the pair has to be ended from the trigger's side.
    zone.transform().SetPosition({20, 0.5f, 0});
    ctx.StepSeconds(0.2f);
    EXPECT_EQ(ctx.log.Count(Kind::TriggerExit, "Zone", "Ball"), 1);
    // Taken after the exit; an unchanged count later shows that the pair is really gone.
    const int stays = ctx.log.Count(Kind::TriggerStay, "Zone", "Ball");
    ctx.StepSeconds(0.5f);
    EXPECT_EQ(ctx.log.Count(Kind::TriggerStay, "Zone", "Ball"), stays);
}

TEST(PhysicsContacts, TriggerOnAMovingBodyFollowsItAndTellsTheBody) {
    test::PhysicsTestContext ctx;
    GameObject& crate = ctx.Box("Crate", {0, 0, 0}, {1, 1, 1}, 0);
    GameObject& carrier = GameObject::Create("Carrier");
    carrier.transform().SetPosition({-4, 0, 0});
    GameObject& sensor = GameObject::Create("Sensor", &carrier.transform());
    sensor.transform().SetLocalPosition({0, 0, 0});
    auto& box = sensor.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    auto& body = carrier.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({4, 0, 0});
    ctx.Record(crate);
    // The collider sits on the child, the body on the parent. The recorder on the carrier
    // therefore gets its call through the body, while the crate is told the collider's object,
    // Sensor.
    ctx.Record(carrier);
    ctx.StepSeconds(1.0f);  // the sensor touches the crate from x = −1 on
    EXPECT_EQ(ctx.log.Count(Kind::TriggerEnter, "Carrier", "Crate"), 1);
    EXPECT_EQ(ctx.log.Count(Kind::TriggerEnter, "Crate", "Sensor"), 1);
    ctx.StepSeconds(1.5f);
    EXPECT_EQ(ctx.log.Count(Kind::TriggerExit, "Crate", "Sensor"), 1);
    EXPECT_NEAR(body.velocity().x, 4.0f, 1e-5f);  // it passed through untouched
}

// Destroys what it touches and hides itself: contact calls may change anything.
class Wrecker : public Component {
public:
    void OnCollisionEnter(const Collision& c) override {
        Destroy(*c.gameObject);
        gameObject().SetActive(false);
    }
};

TEST(PhysicsContacts, ContactCallMayDestroyOrDeactivateEitherSide) {
    test::PhysicsTestContext ctx;
    GameObject& ground = ctx.Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, 0);
    ctx.Record(ground);
    // A's lower edge is 0.1 above the ground and B hangs 0.2 above A. Both fall at the same rate,
    // so A reaches the ground first and its Wrecker acts on the ground, not on B.
    GameObject& a = ctx.Sphere("A", {0, 0.6f, 0}, 0.5f, 1.0f);
    a.AddComponent<Wrecker>();
    GameObject& b = ctx.Sphere("B", {0, 1.8f, 0}, 0.5f, 1.0f);
    ctx.Record(b);
    ctx.StepSeconds(1.0f);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(GameObject::Find("Ground"), nullptr);  // destroyed at the end of its frame
    ctx.StepSeconds(1.0f);
    EXPECT_LT(b.transform().position().y, -1.0f);  // nothing left to land on
}

TEST(PhysicsContacts, ChangingAnObjectsLayerRefiltersIt) {
    test::PhysicsTestContext ctx;
    GameObject& ground = ctx.Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, 0);
    ground.layer = 9;
    Physics::IgnoreLayerCollision(8, 9);
    GameObject& ball = ctx.Sphere("Ball", {0, 0.5f, 0}, 0.5f, 1.0f);
    ctx.StepSeconds(0.5f);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);  // layer 0 lands
    // Changed while the ball rests on the ground, so a contact that already exists must be
    // filtered again, not just new ones.
    ball.layer = 8;
    ctx.StepSeconds(1.0f);
    EXPECT_LT(ball.transform().position().y, -1.0f);
}

TEST(PhysicsContacts, BouncinessCombinesByTheStrongerMode) {
    // The ground adds no bounce, so the ball's 0.8 combines with 0: the larger is 0.8, the mean is
    // (0.8 + 0) / 2 = 0.4, and the product and the smaller are 0. The mode set on the ball must
    // win over the ground's default.
    struct Case {
        float bounciness;
        PhysicMaterialCombine combine;
        float expected;  // rebound speed over impact speed
    };
    const Case cases[] = {
        {0.8f, PhysicMaterialCombine::Maximum, 0.8f},
        {0.8f, PhysicMaterialCombine::Average, 0.4f},
        {0.8f, PhysicMaterialCombine::Multiply, 0.0f},
        {0.8f, PhysicMaterialCombine::Minimum, 0.0f},
    };
    for (const Case& c : cases) {
        test::PhysicsTestContext ctx;
        ctx.Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, 0);
        GameObject& ball = ctx.Sphere("Ball", {0, 3, 0}, 0.5f, 1.0f);
        auto material = std::make_shared<PhysicMaterial>();
        material->bounciness = c.bounciness;
        material->bounceCombine = c.combine;
        ball.GetComponent<SphereCollider>()->SetMaterial(material);
        auto& body = *ball.GetComponent<Rigidbody>();
        float impact = 0, rebound = 0;
        // Stops at the first rebound, so later, weaker bounces do not count.
        for (int i = 0; i < 100 && rebound == 0; ++i) {
            const float before = body.velocity().y;
            ctx.Steps(1);
            // Gravity changes the speed by about 0.2 downward per step, so a rise of more than 1
            // while falling marks the impact. A dead stop from -7 to 0 counts too.
            if (before < -1.0f && body.velocity().y > before + 1.0f) {
                impact = -before;
                // A dead stop would leave rebound at 0 and the loop would go on; the tiny minimum
                // ends it.
                rebound = std::max(body.velocity().y, 1e-6f);
            }
        }
        // A fall of 2.5 units gives about sqrt(2 * 9.81 * 2.5) = 7. The check also ends the test
        // before the division if no impact was found.
        ASSERT_GT(impact, 5.0f);
        EXPECT_NEAR(rebound / impact, c.expected, 0.06f) << static_cast<int>(c.combine);
    }
}

}  // namespace
}  // namespace eng
