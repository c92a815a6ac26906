// The soccer opponent: idle outside play, jumps toward a ball above it, the opening phase's slow
// jumping and the pause between decisions.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/minigames/soccer/AIController.h"
#include "game/minigames/soccer/FootBall.h"
#include "game/minigames/soccer/Human.h"
#include "tests/game/minigames/soccer/SoccerScene.h"

namespace soccer_test {
namespace {

// Keeps the ball hovering at an offset from the opponent's body (kinematic, out of reach).
void HoldBallAt(SoccerScene& scene, const glm::vec3& offset) {
    scene.ball->HoldForKickOff();
    scene.ball->transform().SetPosition(scene.opponent->BodyPosition() + offset);
}

TEST(SoccerOpponent, DoesNothingDuringTheCountDown) {
    SoccerScene scene;
    scene.world().Step(2);
    HoldBallAt(scene, {1.5f, 3.0f, 0.0f});
    scene.world().StepSeconds(2.0);
    EXPECT_FLOAT_EQ(scene.opponentAI->isJump, -1.0f);
    EXPECT_TRUE(scene.opponentAI->aiSmallJumps);
    EXPECT_TRUE(scene.opponentAI->aiReady);
    EXPECT_NEAR(scene.opponent->rigidBody->velocity().x, 0.0f, 0.5f);
}

struct SideCase {
    const char* name;
    float ballDx;
    float ballDy;
    float expectedVx;  // right after the decision: the jump's x speed, or 0 without a jump
};

class OpponentDecision : public ::testing::TestWithParam<SideCase> {};

TEST_P(OpponentDecision, JumpsTowardABallAboveIt) {
    const SideCase& c = GetParam();
    SoccerScene scene;
    ASSERT_TRUE(scene.StartPlay());
    // Take the first decision of play by hand: stop the AI, place the ball, run one step.
    scene.opponentAI->SetEnabled(false);
    scene.world().Step(1);
    HoldBallAt(scene, {c.ballDx, c.ballDy, 0.0f});
    scene.opponentAI->isJump = -1.0f;
    scene.opponentAI->aiReady = true;
    scene.opponent->rigidBody->SetVelocity(glm::vec3(0.0f));
    scene.opponentAI->FixedUpdate();
    EXPECT_FLOAT_EQ(scene.opponent->rigidBody->velocity().x, c.expectedVx);
    const bool above = c.ballDy > 0.0f;
    EXPECT_EQ(scene.opponentAI->aiReady, !above);  // a decision starts the 0.2 s pause
    if (c.expectedVx != 0.0f) {
        EXPECT_FLOAT_EQ(scene.opponentAI->isJump, game::AIController::kOpeningCooldown);
    }
}

INSTANTIATE_TEST_SUITE_P(Ball, OpponentDecision,
                         ::testing::Values(SideCase{"AboveRight", 1.5f, 3.0f, 10.0f},
                                           SideCase{"AboveLeft", -1.5f, 3.0f, -10.0f},
                                           SideCase{"StraightAbove", 0.0f, 3.0f, 0.0f},
                                           SideCase{"BelowRight", 1.5f, -0.5f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Times (seconds since play began) at which the opponent jumped, the ball held above and to the right.
std::vector<float> JumpTimes(SoccerScene& scene, float seconds) {
    std::vector<float> times;
    game::AIController& ai = *scene.opponentAI;
    float previous = ai.isJump;
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
        HoldBallAt(scene, {2.0f, 4.0f, 0.0f});
        scene.world().Step(1);
        if (ai.isJump > previous + 0.1f) times.push_back(static_cast<float>(frame + 1) / 60.0f);
        previous = ai.isJump;
    }
    return times;
}

TEST(SoccerOpponent, JumpsSlowlyInTheOpeningSecondsThenFaster) {
    SoccerScene scene;
    ASSERT_TRUE(scene.StartPlay());
    const std::vector<float> times = JumpTimes(scene, 6.0f);
    ASSERT_GE(times.size(), 6u);
    for (size_t i = 1; i < times.size(); ++i) {
        const float gap = times[i] - times[i - 1];
        if (times[i - 1] < 2.0f) {
            EXPECT_GE(gap, 0.9f - 0.03f) << "opening phase, jump " << i;
            EXPECT_LE(gap, 0.9f + 0.25f) << "opening phase, jump " << i;
        } else if (times[i - 1] > 3.2f) {
            EXPECT_GE(gap, 0.4f - 0.03f) << "normal phase, jump " << i;
            EXPECT_LE(gap, 0.4f + 0.25f) << "normal phase, jump " << i;
        }
    }
    EXPECT_FALSE(scene.opponentAI->aiSmallJumps);
}

}  // namespace
}  // namespace soccer_test
