// The ragdoll swimmer: the flap's strength and sides, the first flap, the glove-hit pause, the
// player's controls, the stuck rescue and the spike rule.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Screen.h"
#include "game/minigames/deadlysea/DeadlySeaController.h"
#include "game/minigames/deadlysea/InputController.h"
#include "game/minigames/deadlysea/Player.h"
#include "game/minigames/deadlysea/PlayerPhysics.h"
#include "tests/game/minigames/deadlysea/SeaScene.h"

namespace sea_test {
namespace {

using game::Player;

struct FactorCase {
    float vy, factor;
};
// The points between the two ends lie on one line: from vy -1 to 7 the factor drops 1.1 over 8, so
// vy 3, halfway, gives 2.5 - 0.55 = 1.95. The cases at -5 and 12 check that it stays level outside
// that range.
TEST(Swimmer, ArmSpeedFactorFallsFromTwoAndAHalfToOnePointFour) {
    for (const FactorCase& c : {FactorCase{-5.0f, 2.5f}, {-1.0f, 2.5f}, {3.0f, 1.95f}, {7.0f, 1.4f}, {12.0f, 1.4f}})
        EXPECT_NEAR(Player::ArmSpeedFactor(c.vy), c.factor, 1e-5f) << "vy " << c.vy;
}

// The first flap of a round turns the ragdoll on and pushes in the same call; a left flap is 1.1
// times a right one on both axes.
TEST(Swimmer, FirstFlapFreesTheRagdollAndTheLeftFlapIsStronger) {
    glm::vec3 dv[2];
    for (int side = 0; side < 2; ++side) {
        // A new scene for each side, because a first flap happens once and the impulse can be read
        // from the velocity only if the arm starts at rest.
        SeaScene scene;
        ASSERT_TRUE(scene.StartPlay());
        Player& p = *scene.players[0];
        ASSERT_TRUE(scene.RootBody(0)->isKinematic());
        eng::Rigidbody* arm = side ? p.rightForceBody.get() : p.leftForceBody.get();
        // The first argument picks the arm: true is right, so dv[1] holds the right flap and dv[0]
        // the left.
        p.ApplyForce(side == 1, 150.0f, 150.0f);
        EXPECT_TRUE(p.firstTimeForceApplied);
        EXPECT_FALSE(scene.RootBody(0)->isKinematic());
        dv[side] = arm->velocity() * arm->mass();  // impulse given: velocity from rest times mass
    }
    const float f = Player::ArmSpeedFactor(0.0f);  // the arm was at rest
    EXPECT_NEAR(dv[1].x, 150.0f, 0.5f);
    EXPECT_NEAR(dv[1].y, 150.0f * 0.9f * f, 0.5f);
    // The left flap pushes toward negative x, with 1.1 * 150 = 165 in size.
    EXPECT_NEAR(dv[0].x, -1.1f * 150.0f, 0.5f);
    EXPECT_NEAR(dv[0].y, 1.1f * 150.0f * 0.9f * f, 0.5f);
}

TEST(Swimmer, NoPushForHalfASecondAfterAGloveHit) {
    SeaScene scene;
    ASSERT_TRUE(scene.StartPlay());
    Player& p = *scene.players[0];
    p.GloveHit();
    // 0.3 seconds after the hit is still inside the pause; the second wait brings it to 0.6, just
    // past the half second.
    scene.world().StepSeconds(0.3);
    p.ApplyForce(true, 150.0f, 150.0f);
    EXPECT_FALSE(scene.RootBody(0)->isKinematic());  // the ragdoll is on...
    EXPECT_LT(p.rightForceBody->velocity().x, 5.0f);  // ...without a push
    scene.world().StepSeconds(0.3);
    p.ApplyForce(true, 150.0f, 150.0f);
    EXPECT_GT(p.rightForceBody->velocity().x, 20.0f);
}

struct InputCase {
    const char* name;
    float tapX;       // fraction of the screen width; < 0: no tap
    eng::KeyCode key;  // None: none
    // 1 for right, -1 for left, the same values RequestedSide returns.
    int side;
};
class SwimmerInput : public ::testing::TestWithParam<InputCase> {};
TEST_P(SwimmerInput, PicksTheSide) {
    const InputCase& c = GetParam();
    SeaScene scene;
    ASSERT_TRUE(scene.StartPlay());
    auto& script = eng::Input::Current().scripted();
    // Key and tap are both queued before the single step, so a case with both shows which one wins
    // within a frame.
    if (c.key != eng::KeyCode::None) script.PressKey(c.key);
    if (c.tapX >= 0.0f) script.Tap(static_cast<float>(eng::Screen::width) * c.tapX, eng::Screen::height * 0.5f);
    scene.world().Step(1);
    EXPECT_EQ(game::InputController::RequestedSide(), c.side);
    // The push went to that arm.
    Player& p = *scene.players[0];
    EXPECT_TRUE(p.firstTimeForceApplied);
    const float vx = (c.side > 0 ? p.rightForceBody : p.leftForceBody)->velocity().x;
    // A right push moves the arm toward positive x and a left one toward negative x, so
    // multiplying by the side makes the expected result positive for both.
    EXPECT_GT(vx * static_cast<float>(c.side), 1.0f);
}
// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sides, SwimmerInput,
                         ::testing::Values(InputCase{"TapMiddleIsRight", 0.5f, eng::KeyCode::None, 1},
                                           InputCase{"TapLeftQuarter", 0.25f, eng::KeyCode::None, -1},
                                           InputCase{"LeftKeyBeatsRightTap", 0.8f, eng::KeyCode::A, -1},
                                           InputCase{"RightArrow", -1.0f, eng::KeyCode::RightArrow, 1},
                                           InputCase{"KeyD", -1.0f, eng::KeyCode::D, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Swimmer, AStuckAIBodyIsSentTowardTheMiddleAtNoMoreThanTheCap) {
    SeaScene scene;
    ASSERT_TRUE(scene.StartPlay());
    scene.players[1]->SetRagdoll(true);
    auto* guard = scene.players[1]->GetFbxRoot()->gameObject().GetComponent<game::PlayerPhysics>();
    ASSERT_NE(guard, nullptr);
    ASSERT_TRUE(guard->isAI);
    const glm::vec3 p = scene.players[1]->GetFbxRoot()->position();
    // Fakes the guard's record instead of waiting: the last position equals the present one and
    // was noted 3.1 seconds ago, so the next step finds a body that has not moved since.
    guard->lastAIFbxRootPosition = p;
    guard->lastPositionTime = eng::Time::time - 3.1f;
    scene.world().Step(1);
    const glm::vec3 v = scene.RootBody(1)->velocity();
    // The target is x 0, y 5, with depth left out. From (3, 1) the offset is (-3, 4) and the
    // direction (-0.6, 0.8).
    const glm::vec3 toward = glm::normalize(glm::vec3(-p.x, 5.0f - p.y, 0.0f));
    EXPECT_LE(glm::length(v), guard->maximumVelocity + 0.5f);
    // A cosine above 0.8 allows about 37 degrees off the exact direction.
    EXPECT_GT(glm::dot(glm::normalize(v), toward), 0.8f);
}

TEST(Swimmer, TwoSpikeContactsWithinOneAndAHalfSecondsCostOneLife) {
    SeaScene scene;
    ASSERT_TRUE(scene.StartPlay());
    auto* guard = scene.players[2]->GetFbxRoot()->gameObject().GetComponent<game::PlayerPhysics>();
    eng::GameObject* spike = eng::GameObject::Find("Spike (3)");
    ASSERT_NE(spike, nullptr);
    eng::Collision touch;
    // The handler is called directly with a hand-made contact, so the swimmer need not really
    // reach the spike.
    touch.gameObject = spike;
    guard->OnCollisionEnter(touch);
    scene.world().StepSeconds(0.5);
    guard->OnCollisionEnter(touch);
    EXPECT_EQ(scene.sea->AI2Score, 4);
    // The contacts fall at 0, 0.5 and 1.6 seconds. The third comes only 1.1 seconds after the
    // ignored one yet costs a life, so the window runs from the contact that counted.
    scene.world().StepSeconds(1.1);
    guard->OnCollisionEnter(touch);
    EXPECT_EQ(scene.sea->AI2Score, 3);
}

}  // namespace
}  // namespace sea_test
