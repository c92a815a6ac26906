// The jumping contestant: its own gravity, the jump's velocity, the player's controls and cooldown.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/soccer/AIController.h"
#include "game/minigames/soccer/Human.h"
#include "game/minigames/soccer/PlayerController.h"
#include "tests/game/minigames/soccer/SoccerScene.h"

namespace soccer_test {
namespace {

using eng::Input;
using eng::KeyCode;

TEST(JumpingContestant, StartSwitchesWorldGravityOffOnEveryBody) {
    SoccerScene scene;
    scene.world().Step(2);
    ASSERT_NE(scene.opponent, nullptr);
    // The main body (carrying the chest) and the ragdoll's head, arms and legs.
    ASSERT_EQ(scene.opponent->rigidBodyObjects.size(), 10u);
    for (const auto& body : scene.opponent->rigidBodyObjects) {
        ASSERT_TRUE(body);
        EXPECT_FALSE(body->useGravity());
    }
    EXPECT_EQ(scene.opponent->rigidBodyObjects.front().get(), scene.opponent->rigidBody.get());
}

TEST(JumpingContestant, OwnGravityPullsEveryBodyEachFrame) {
    SoccerScene scene;
    ASSERT_TRUE(scene.StartPlay());  // the ragdoll is let go when play begins
    scene.opponentAI->SetEnabled(false);  // no jumps of its own
    // Lift the character and let it fall for a few frames: every part falls with its own gravity.
    for (const auto& body : scene.opponent->rigidBodyObjects) body->SetVelocity(glm::vec3(0.0f, 20.0f, 0.0f));
    const float before = scene.opponent->rigidBody->velocity().y;
    scene.world().Step(1);
    const float after = scene.opponent->rigidBody->velocity().y;
    EXPECT_NEAR(after - before, scene.opponent->Gravity.y / 60.0f, 0.6f);
}

struct JumpCase {
    const char* name;
    int direction;
    float gravityY;
    glm::vec3 before;    // velocity of the main body before the jump
    glm::vec3 expected;  // right after it
};

class JumpVelocity : public ::testing::TestWithParam<JumpCase> {};

TEST_P(JumpVelocity, ReplacesTheMainBodysVelocity) {
    const JumpCase& c = GetParam();
    SoccerScene scene;
    scene.world().Step(2);
    game::Human& human = *scene.opponent;
    human.Gravity = {0.0f, c.gravityY, 0.0f};
    human.rigidBody->SetVelocity(c.before);
    human.Jump(c.direction);
    const glm::vec3 v = human.rigidBody->velocity();
    EXPECT_FLOAT_EQ(v.x, c.expected.x);
    EXPECT_FLOAT_EQ(v.y, c.expected.y);
    EXPECT_FLOAT_EQ(v.z, c.expected.z);
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, JumpVelocity,
    ::testing::Values(JumpCase{"Left", -1, -55.0f, {0, 0, 0}, {-10, 35, 0}},
                      JumpCase{"Right", 1, -55.0f, {0, 0, 0}, {10, 35, 0}},
                      JumpCase{"FallingJumpsAsHigh", 1, -55.0f, {-4, -22, 0}, {10, 35, 0}},
                      JumpCase{"UpwardGravityJumpsDown", 1, 9.8f, {0, 0, 0}, {10, -35, 0}},
                      JumpCase{"ZeroGravityCountsAsUpward", -1, 0.0f, {0, 3, 0}, {-10, -35, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class PlayerControls : public ::testing::Test {
protected:
    SoccerScene scene;
    eng::ScriptedInputSource& script() { return Input::Current().scripted(); }
    float PlayerVx() const { return scene.player->rigidBody->velocity().x; }
};

TEST_F(PlayerControls, KeysDoNothingBeforePlay) {
    scene.world().Step(5);
    script().PressKey(KeyCode::A);
    scene.world().Step(2);
    EXPECT_FLOAT_EQ(scene.player->isJump, -1.0f);
    EXPECT_NEAR(PlayerVx(), 0.0f, 0.5f);
}

TEST_F(PlayerControls, CooldownRefusesASecondJumpWithinAQuarterSecond) {
    ASSERT_TRUE(scene.StartPlay());
    scene.world().StepSeconds(0.5);
    script().PressKey(KeyCode::A);
    scene.world().Step(1);
    EXPECT_FLOAT_EQ(PlayerVx(), -10.0f);
    EXPECT_GT(scene.player->isJump, 0.2f);
    scene.world().StepSeconds(0.1);
    script().PressKey(KeyCode::S);  // 0.1 s later: refused
    scene.world().Step(1);
    EXPECT_LT(PlayerVx(), 0.0f);
    scene.world().StepSeconds(0.3);
    script().PressKey(KeyCode::S);  // the cooldown is over
    scene.world().Step(1);
    EXPECT_FLOAT_EQ(PlayerVx(), 10.0f);
}

TEST_F(PlayerControls, OneJumpBeforePlayThenTheCooldownWaitsForPlay) {
    scene.world().Step(5);
    scene.player->Jump(1);  // a touch control before play: allowed once
    EXPECT_FLOAT_EQ(PlayerVx(), 10.0f);
    EXPECT_FLOAT_EQ(scene.player->isJump, 0.25f);
    scene.world().StepSeconds(1.0);
    EXPECT_FLOAT_EQ(scene.player->isJump, 0.25f);  // does not run down during the count-down
    scene.player->Jump(-1);
    EXPECT_GT(PlayerVx(), -5.0f);  // refused
}

TEST_F(PlayerControls, TapsJumpTowardTheirHalfOfTheScreen) {
    ASSERT_TRUE(scene.StartPlay());
    scene.world().StepSeconds(0.5);
    script().Tap(eng::Screen::width * 0.2f, eng::Screen::height * 0.45f);
    scene.world().Step(1);
    EXPECT_FLOAT_EQ(PlayerVx(), -10.0f);
    scene.world().StepSeconds(0.4);
    script().Tap(eng::Screen::width * 0.8f, eng::Screen::height * 0.45f);
    scene.world().Step(1);
    EXPECT_FLOAT_EQ(PlayerVx(), 10.0f);
}

TEST_F(PlayerControls, TapsOnTheHudAreNotJumps) {
    ASSERT_TRUE(scene.StartPlay());
    scene.world().StepSeconds(0.5);
    // Find a point over a HUD control by probing the screen.
    auto& events = eng::EventSystem::current();
    glm::vec2 onUi{-1.0f};
    for (float y = eng::Screen::height - 20.0f; y > 0.0f && onUi.x < 0.0f; y -= 40.0f)
        for (float x = 20.0f; x < eng::Screen::width; x += 40.0f)
            if (events.RaycastTopmost({x, y})) {
                onUi = {x, y};
                break;
            }
    ASSERT_GE(onUi.x, 0.0f) << "the HUD has no control to tap";
    const float before = scene.player->isJump;
    script().Tap(onUi.x, onUi.y);
    scene.world().Step(1);
    EXPECT_LT(scene.player->isJump, before);  // ran down, no new cooldown: no jump
    EXPECT_LT(scene.player->isJump, 0.0f);
}

}  // namespace
}  // namespace soccer_test
