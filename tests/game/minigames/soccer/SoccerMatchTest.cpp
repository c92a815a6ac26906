// The soccer match: who scores, goals outside play, the ball's reset, the speed limit, stuck
// detection, the instant win at three goals and a whole seeded round in autoplay.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "game/core/CommonUIController.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/TournamentTracker.h"
#include "game/minigames/soccer/FootBall.h"
#include "game/minigames/soccer/GoalCelebration.h"
#include "game/minigames/soccer/Human.h"
#include "game/minigames/soccer/PlayerController.h"
#include "game/minigames/soccer/SoccerManager.h"
#include "game/scenes/RozeriZirodArena.h"
#include "tests/game/minigames/soccer/SoccerScene.h"
#include "tools/scenes/TestWorld.h"

namespace soccer_test {
namespace {

using game::GameplayState;

// Contestant i's round score on the tracker.
int RoundScore(int index) {
    // A missing tracker or an index past the list's end gives -1. No test expects that score, so
    // the comparison fails with a message rather than reading outside the list.
    const auto& tracker = game::TournamentTracker::instance;
    if (!tracker) return -1;
    const auto& list = tracker->GetContestantsList();
    return index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)]->roundScore : -1;
}

class SoccerMatch : public ::testing::Test {
protected:
    SoccerScene scene;
    // A failed assertion here makes the framework skip the test's body, so the tests below may
    // take a running round for granted.
    void SetUp() override {
        ASSERT_TRUE(scene.StartPlay());
        scene.FreezeOpponent();
        scene.world().StepSeconds(0.2);
    }
    // Shoots at the goal and waits for the goal (or 2 s).
    bool Shoot() {
        // The two scores are summed because the last touch decides whose goal it is. The caller
        // checks the side afterwards; here a goal by either ends the wait, and 120 frames without
        // one give false.
        const int before = scene.manager->playerScore + scene.manager->opponentScore;
        scene.Throw(SoccerScene::ShotPosition(), SoccerScene::ShotVelocity());
        return scene.world().StepUntil(
            [&] { return scene.manager->playerScore + scene.manager->opponentScore > before; }, 120);
    }
    // Drops the ball onto a contestant's head and waits until it bounces off.
    void DropOn(const game::Human& who) {
        // The head's top is at most 2 units above the body's centre, so the ball starts just over
        // it. At 6 units per second it would cover 2.4 units in the 0.4 s below, enough to reach
        // the head and touch it.
        const glm::vec3 head = who.BodyPosition() + glm::vec3(0.0f, 2.4f, 0.0f);
        scene.Throw(head, glm::vec3(0.0f, -6.0f, 0.0f));
        scene.world().StepSeconds(0.4);
    }
};

TEST_F(SoccerMatch, TheLastToucherScores) {
    DropOn(*scene.player);
    EXPECT_TRUE(scene.ball->playerBall);
    ASSERT_TRUE(Shoot());
    EXPECT_EQ(scene.manager->playerScore, 1);
    EXPECT_EQ(scene.manager->opponentScore, 0);
    EXPECT_EQ(RoundScore(0), 1);

    // The wait must outlast the ball's whole return, which the blinking test below finds finished
    // 2.18 s after a goal: 1.05 s, then 50 frames, then 0.3 s.
    scene.world().StepSeconds(2.5);  // the ball is back in play
    // The goal's reset has cleared playerBall, so the player has to touch the ball again. Without
    // this, the flag would be false whether or not the opponent's touch did anything.
    DropOn(*scene.player);
    DropOn(*scene.opponent);  // the player headed it, then the opponent touched it
    EXPECT_FALSE(scene.ball->playerBall);
    ASSERT_TRUE(Shoot());
    EXPECT_EQ(scene.manager->playerScore, 1);
    EXPECT_EQ(scene.manager->opponentScore, 1);
    EXPECT_EQ(RoundScore(1), 1);
}

TEST_F(SoccerMatch, AnUntouchedBallScoresForTheOpponent) {
    // Nobody has touched the ball since play began, so the flag still has its starting value and
    // the goal goes to the opponent. The tests that shoot without a DropOn first rely on this.
    ASSERT_FALSE(scene.ball->playerBall);
    ASSERT_TRUE(Shoot());
    EXPECT_EQ(scene.manager->opponentScore, 1);
    EXPECT_EQ(scene.manager->playerScore, 0);
}

TEST_F(SoccerMatch, TheBallComesBackBlinkingAfterAGoal) {
    DropOn(*scene.player);
    ASSERT_TRUE(Shoot());
    eng::GameObject* mesh = scene.ball->ball.get();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(scene.ballBody->isKinematic());
    EXPECT_FALSE(scene.ballBody->detectCollisions());
    EXPECT_TRUE(scene.ball->playerBall);  // kept until the ball is placed back

    scene.world().StepSeconds(1.05);
    EXPECT_FALSE(scene.ball->playerBall);
    // The reset point is compared with the ball's local position, so it is relative to the ball's
    // parent and not to the world.
    const glm::vec3 local = scene.ball->transform().localPosition();
    EXPECT_NEAR(glm::distance(local, game::FootBall::kResetPosition), 0.0f, 1e-3f);
    bool hidden = false, shown = false;
    for (int i = 0; i < 50; ++i) {
        scene.world().Step(1);
        (mesh->activeSelf() ? shown : hidden) = true;
        // While blinking, the ball may be hidden or solid but not both in the same frame: nobody
        // should be hit by a ball they can't see.
        EXPECT_FALSE(scene.ballBody->detectCollisions() && !mesh->activeSelf());
    }
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(shown);
    scene.world().StepSeconds(0.3);
    EXPECT_TRUE(mesh->activeSelf());
    EXPECT_FALSE(scene.ballBody->isKinematic());
    EXPECT_TRUE(scene.ballBody->detectCollisions());
}

TEST_F(SoccerMatch, NoSecondGoalWhileTheBallIsOutOfPlay) {
    ASSERT_TRUE(Shoot());
    scene.world().StepSeconds(1.2);  // back at the kick-off point, still blinking
    scene.Throw(SoccerScene::ShotPosition(), SoccerScene::ShotVelocity());
    scene.world().StepSeconds(0.5);
    EXPECT_EQ(scene.manager->opponentScore, 1);
}

TEST_F(SoccerMatch, SpeedIsLimited) {
    // This throw is about 47 units per second (40 across and 25 up), and a single step has to
    // bring it within the limit. The ball's own z keeps it in the plane of play.
    scene.Throw({0.0f, 6.0f, scene.ball->transform().position().z}, {40.0f, 25.0f, 0.0f});
    scene.world().Step(1);
    EXPECT_LE(glm::length(scene.ballBody->velocity()), scene.ball->maximumVelocity + 1e-3f);
}

TEST_F(SoccerMatch, ARestingBallIsThrownBackIntoPlayEveryThreeSeconds) {
    // Rest the ball on the ground by the left wall, away from everyone.
    const float z = scene.ball->transform().position().z;
    const float x = -game::RozeriZirodArena::kHalfWidth + 0.45f;
    scene.Throw({x, 0.45f, z}, glm::vec3(0.0f));
    int throws = 0;
    float lastThrow = -10.0f;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        // Keep it resting there between throws.
        const float vy = scene.ballBody->velocity().y;
        scene.world().Step(1);
        // Gravity only lowers the vertical speed, and a ball laid at rest has no fall to bounce
        // from. A gain of over 2 in one step near the ground therefore marks a throw.
        if (scene.ballBody->velocity().y > vy + 2.0f && scene.ball->transform().position().y < 1.0f) {
            const glm::vec3 v = scene.ballBody->velocity();
            EXPECT_GT(v.x, 3.0f);  // toward the middle of the pitch
            EXPECT_GT(v.y, 3.5f);  // and up
            // This clock counts the loop's frames only, not the 0.1 s stepped after each throw. A
            // gap of 3.05 s in the world reads as 2.95 s here.
            const float now = static_cast<float>(frame) / 60.0f;
            if (throws > 0) {
                EXPECT_GT(now - lastThrow, 2.9f);
            }
            lastThrow = now;
            ++throws;
            scene.world().StepSeconds(0.1);
            scene.Throw({x, 0.45f, z}, glm::vec3(0.0f));  // back to rest
        }
    }
    // Two throws are the fewest that give a gap to measure; with one, the interval check above
    // would never run.
    EXPECT_GE(throws, 2);
}

// These cases need the time before play, so they build their own scene; the fixture would already
// have started the round.
TEST(SoccerRules, GoalsBeforePlayOrAfterTheRoundDoNotCount) {
    SoccerScene scene;
    scene.world().StepSeconds(1.0);
    ASSERT_EQ(scene.round->GetGameplayState(), GameplayState::InitialCountDown);
    scene.ball->KickOff();  // a ball in play during the count-down still does not score
    scene.FreezeOpponent();
    scene.Throw(SoccerScene::ShotPosition(), SoccerScene::ShotVelocity());
    scene.world().StepSeconds(0.8);
    EXPECT_EQ(scene.manager->playerScore + scene.manager->opponentScore, 0);

    ASSERT_TRUE(scene.StartPlay());
    // The state is forced while no goal has been scored, so the sum checked at the end must still
    // be zero.
    scene.round->SetGameState(GameplayState::GameOver);
    scene.world().StepSeconds(0.5);
    scene.Throw(SoccerScene::ShotPosition(), SoccerScene::ShotVelocity());
    scene.world().StepSeconds(0.8);
    EXPECT_EQ(scene.manager->playerScore + scene.manager->opponentScore, 0);
}

TEST_F(SoccerMatch, TheThirdGoalEndsTheRoundAtOnce) {
    for (int goal = 0; goal < 3; ++goal) {
        // 2.3 s is just longer than the ball's return to play. A shot taken sooner could meet a
        // ball that can't score yet.
        if (goal > 0) scene.world().StepSeconds(2.3);
        ASSERT_TRUE(Shoot()) << "goal " << goal;
        if (goal < 2) {
            EXPECT_EQ(scene.round->GetGameplayState(), GameplayState::GameplayInProgress);
        }
    }
    scene.world().Step(2);
    EXPECT_EQ(scene.round->GetGameplayState(), GameplayState::GameOver);
    // The fixture's 0.2 s, three shots of at most 2 s and two waits of 2.3 s come to 10.8 s, so 15
    // leaves some slack.
    EXPECT_LT(scene.round->timeElapsed, 15.0f);
    auto* hud = scene.round->GetcommonUIControllerObject();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->roundOverText);
    EXPECT_EQ(hud->roundOverText->text, "Instant Loss!");
    ASSERT_TRUE(game::TournamentTracker::instance);
    auto winner = game::TournamentTracker::instance->GetRoundWinner();
    ASSERT_TRUE(winner);
    EXPECT_FALSE(winner->isUser);
}

struct RoundOutcome {
    int player = -1, opponent = -1;
    float elapsed = 0.0f;
    // The defaulted comparison includes the elapsed time with no tolerance, so two rounds with
    // equal scores still differ if one ended a frame later.
    bool operator==(const RoundOutcome&) const = default;
};

// The checks are EXPECT and not ASSERT because a fatal assertion can't be used in a function that
// returns a value. Each call builds its own scene, and the results are copied out before it is
// destroyed.
RoundOutcome PlayWholeRound(uint64_t seed) {
    SoccerScene scene(/*autoplay=*/true, seed);
    EXPECT_TRUE(scene.StartPlay());
    EXPECT_TRUE(scene.PlayOut(70.0));
    EXPECT_EQ(scene.logs().Count(eng::LogLevel::Warning) + scene.logs().Count(eng::LogLevel::Error), 0)
        << "a whole round logs no warning or error";
    return {scene.manager->playerScore, scene.manager->opponentScore, scene.round->timeElapsed};
}

TEST(SoccerAutoplay, TheSameSeedPlaysTheSameRound) {
    const RoundOutcome first = PlayWholeRound(7);
    const RoundOutcome second = PlayWholeRound(7);
    EXPECT_EQ(first, second) << first.player << "-" << first.opponent << " vs " << second.player << "-"
                             << second.opponent;
    // Two goalless rounds could match without showing much, so at least one goal is required as
    // well.
    EXPECT_GT(first.player + first.opponent, 0) << "an autoplayed round should see goals";
}

}  // namespace
}  // namespace soccer_test

namespace soccer_test {
namespace {

// Confetti celebrates every goal but the opponent's deciding one: no party over the player's loss.
TEST(GoalCelebrationLook, ConfettiForEveryGoalButTheOneThatLosesTheRound) {
    eng::test::TestWorld world;
    eng::GameObject& go = eng::GameObject::Create("Goal");
    auto& manager = go.AddComponent<game::SoccerManager>();
    auto& confetti = go.AddComponent<eng::ParticleSystem>();
    // With this off, confetti seen playing later can only have been started by Celebrate.
    confetti.playOnAwake = false;
    auto& celebration = go.AddComponent<game::GoalCelebration>();
    celebration.soccerManager = &manager;
    celebration.confetti = &confetti;
    world.Step(1);
    // The scores already include the goal being celebrated. At 2:2 the opponent has only drawn
    // level, so confetti plays; at 3:2 the player has won; only 2:3, the opponent's third, stays
    // without it.
    const struct {
        bool isPlayer;
        int playerScore, opponentScore;
        bool confetti;
    } cases[] = {{true, 1, 0, true}, {false, 0, 1, true}, {false, 2, 2, true}, {true, 3, 2, true}, {false, 2, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playerScore << ":" << c.opponentScore);
        // Confetti left from the case before would still be playing, and the last case, which
        // expects none, would fail after the player's winning goal.
        confetti.Stop(true);
        manager.playerScore = c.playerScore;
        manager.opponentScore = c.opponentScore;
        celebration.Celebrate(c.isPlayer);
        EXPECT_EQ(confetti.IsPlaying(), c.confetti);
    }
}

}  // namespace
}  // namespace soccer_test
