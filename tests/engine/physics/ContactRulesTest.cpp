// Contact rules game code leans on: a kinematic body entering a static trigger, a collider switched
// to a trigger and back while the game runs, the clock inside contact calls, and gravity going back
// to its default for every new world.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tools/scenes/TestWorld.h"
#include "tools/scenes/physics/PhysicsTestContext.h"

namespace eng {
namespace {

using Kind = test::ContactEvent::Kind;

TEST(PhysicsContactRules, AKinematicBodyMovedIntoAStaticTriggerEntersAndExits) {
    test::PhysicsTestContext ctx;
    GameObject& zone = ctx.Box("Zone", {0, 0, 0}, {2, 2, 2}, 0);
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject& mover = ctx.Box("Mover", {-4, 0, 0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    mover.GetComponent<Rigidbody>()->SetIsKinematic(true);
    ctx.Record(zone);
    ctx.Record(mover);
    for (int i = 0; i <= 80; ++i) {
        mover.transform().SetPosition({-4.0f + i * 0.1f, 0, 0});
        ctx.Steps(1);
    }
    EXPECT_EQ(ctx.log.Count(Kind::TriggerEnter, "Zone", "Mover"), 1);
    EXPECT_EQ(ctx.log.Count(Kind::TriggerEnter, "Mover", "Zone"), 1);
    EXPECT_EQ(ctx.log.Count(Kind::TriggerExit, "Zone", "Mover"), 1);
    EXPECT_EQ(ctx.log.Count(Kind::CollisionEnter, "Mover"), 0);
}

TEST(PhysicsContactRules, SwitchingIsTriggerWhileRunningChangesHowTheFloorActs) {
    test::PhysicsTestContext ctx;
    GameObject& floor = ctx.Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, 0);
    GameObject& ball = ctx.Sphere("Ball", {0, 1.0f, 0}, 0.5f, 1.0f);
    auto& body = *ball.GetComponent<Rigidbody>();
    ctx.Record(ball);
    ctx.StepSeconds(1.0f);
    EXPECT_NEAR(body.position().y, 0.5f, 0.02f);  // resting on the solid floor
    EXPECT_EQ(ctx.log.Count(Kind::CollisionEnter, "Ball", "Floor"), 1);

    floor.GetComponent<BoxCollider>()->SetIsTrigger(true);  // the floor opens
    ctx.StepSeconds(0.5f);
    EXPECT_LT(body.position().y, -0.5f);                                // falling through it
    EXPECT_EQ(ctx.log.Count(Kind::CollisionExit, "Ball", "Floor"), 1);  // the solid touch ended
    EXPECT_EQ(ctx.log.Count(Kind::TriggerEnter, "Ball", "Floor"), 1);

    body.SetVelocity({0, 0, 0});
    body.transform().SetPosition({0, 2.0f, 0});
    floor.GetComponent<BoxCollider>()->SetIsTrigger(false);  // and closes again
    ctx.StepSeconds(1.5f);
    EXPECT_NEAR(body.position().y, 0.5f, 0.02f);
    EXPECT_EQ(ctx.log.Count(Kind::CollisionEnter, "Ball", "Floor"), 2);
}

// Notes the clock in every contact call it gets.
class ClockInContacts : public Component {
public:
    std::vector<float> seen;
    void OnCollisionEnter(const Collision&) override { seen.push_back(Time::deltaTime); }
    void OnCollisionStay(const Collision&) override { seen.push_back(Time::deltaTime); }
};

TEST(PhysicsContactRules, ContactCallsReadTheFixedStepAsDeltaTime) {
    test::PhysicsTestContext ctx;  // frames of 1/60 s: the frame time and the step differ
    ctx.Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, 0);
    GameObject& ball = ctx.Sphere("Ball", {0, 0.6f, 0}, 0.5f, 1.0f);
    auto& clock = ball.AddComponent<ClockInContacts>();
    ctx.StepSeconds(0.5f);
    ASSERT_GT(clock.seen.size(), 5u);
    for (float d : clock.seen) EXPECT_FLOAT_EQ(d, 0.02f);
}

TEST(PhysicsContactRules, EveryNewWorldStartsWithTheDefaultGravity) {
    {
        test::TestWorld first;  // a plain world, as a game scene or a tool would make
        Physics::gravity = glm::vec3(0, 0, 0);
        Physics::queriesHitTriggers = false;
    }
    test::PhysicsTestContext second;
    EXPECT_EQ(Physics::gravity, glm::vec3(0.0f, -9.81f, 0.0f));
    EXPECT_TRUE(Physics::queriesHitTriggers);
    GameObject& ball = second.Sphere("Ball", {0, 10, 0}, 0.5f, 1.0f);
    second.StepSeconds(0.5f);
    EXPECT_LT(ball.GetComponent<Rigidbody>()->velocity().y, -4.0f);
}

}  // namespace
}  // namespace eng
