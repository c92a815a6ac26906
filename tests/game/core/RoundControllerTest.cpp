// The round controller over the round test scene: instant ends, running out of time, the timer
// only in play, and the way from the tournament's end back to the main menu.
#include <cmath>
#include <functional>
#include <variant>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/GameResult.h"
#include "tests/game/core/RoundTestFixture.h"

namespace game::test {
namespace {

// Drives the round controller frame by frame in a headless world and checks when a round ends, who
// wins it and what gets logged. A test calls Start first, which loads the scene and steps one
// frame, and in most cases StepToPlay next, since round time counts only in play. It then sets
// scores on the scripted mini-game and reads the outcome back through the controller, the HUD, the
// tracker and the recorded analytics events.
constexpr float kFrame = 1.0f / 60.0f;

// One row of the table: a round set-up, a moment and a score change, with the label and winner
// they must lead to. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
struct InstantEnd {
    const char* name;
    MiniGame type;
    float roundDuration;
    int startingScore;
    float playSeconds;                           // seconds of play before the deciding change
    std::function<void(ScriptedMiniGame&)> act;  // the deciding change
    const char* label;                           // the round-over label afterwards
    int winner;                                  // the round winner's id
};

class InstantEndTest : public RoundFixture, public ::testing::WithParamInterface<InstantEnd> {};

TEST_P(InstantEndTest, EndsInTheFrameOfTheDecidingChange) {
    const InstantEnd& c = GetParam();
    Start({c.type, c.roundDuration, c.startingScore, false});
    StepToPlay();
    // Stops in the first frame at or past playSeconds, so the time may overshoot by up to a frame.
    // The state check after it proves that the round did not end by itself before the deciding
    // change.
    ASSERT_TRUE(world.StepUntil([&] { return round()->timeElapsed >= c.playSeconds; }, 20000));
    ASSERT_EQ(round()->state, GameplayState::GameplayInProgress);

    // The change lands in this frame's update; the timer's end-of-frame test sees it.
    bool changed = false;
    eng::GameObject& actor = eng::GameObject::Create("Actor");
    struct Once : eng::Component {
        std::function<void()> fn;
        void Update() override {
            // The function is emptied before it runs, so the change is applied once. Later frames
            // find it empty and never touch the locals it captured by reference.
            if (fn) std::exchange(fn, {})();
        }
    };
    actor.AddComponent<Once>().fn = [&] {
        c.act(*game());
        changed = true;
    };
    const float before = round()->timeElapsed;
    world.Step(1);
    ASSERT_TRUE(changed);
    EXPECT_EQ(round()->state, GameplayState::GameOver);
    // Exactly one more frame is counted: the deciding frame still adds its time, and the tolerance
    // covers float rounding.
    EXPECT_NEAR(round()->timeElapsed, before + kFrame, 1e-4f) << "ended in the same frame";
    EXPECT_EQ(roundOverText(), c.label);
    ASSERT_TRUE(tracker()->GetRoundWinner());
    EXPECT_EQ(tracker()->GetRoundWinner()->id, c.winner);
    EXPECT_EQ(tracker()->GetRoundWinner()->roundWins, 1);

    // Over for good: the timer stands still afterwards.
    const float ended = round()->timeElapsed;
    world.StepSeconds(1.0);
    EXPECT_EQ(round()->timeElapsed, ended);
    // One event in total: the extra second after the end must not log the round again.
    EXPECT_EQ(RoundDurationEvents().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, InstantEndTest,
    ::testing::Values(
        InstantEnd{"SoccerThirdGoalOfTheOpponent", MiniGame::RozeriZirod, 60.0f, 0, 12.3f,
                   [](ScriptedMiniGame& g) {
                       // Both scores change within one update, so the player's single goal is in
                       // place when the opponent's third decides the round.
                       g.SetScore(0, 1);
                       g.SetScore(1, 3);
                   },
                   "Instant Loss!", 1},
        InstantEnd{"SoccerThirdGoalOfThePlayer", MiniGame::RozeriZirod, 60.0f, 0, 30.0f,
                   [](ScriptedMiniGame& g) { g.SetScore(0, 3); }, "Instant Win!", 0},
        // Within the 0.2 s of grace after the time ran out: ends at once, the label keeps its text.
        InstantEnd{"PinataCandiesInTheGrace", MiniGame::VurizoDoroz, 10.0f, 0, 10.05f,
                   [](ScriptedMiniGame& g) { g.SetScore(1, 25); }, "TIME'S UP!", 1},
        InstantEnd{"PinataCandiesInTime", MiniGame::VurizoDoroz, 10.0f, 0, 4.0f,
                   [](ScriptedMiniGame& g) { g.SetScore(0, 25); }, "Instant Win!", 0},
        // Duvero Vev: scores are lives (5 each); the player out while two opponents remain.
        InstantEnd{"DeadlySeaPlayerOut", MiniGame::DuveroVev, 60.0f, 5, 8.0f,
                   [](ScriptedMiniGame& g) {
                       g.playersCount = 3;
                       g.SetScore(1, 0);
                       // Contestants 2 and 3 both keep their 5 lives; the row expects the lower id
                       // of the tied pair, 2, as winner.
                       g.SetScore(0, 0);
                   },
                   "Instant Loss!", 2},
        InstantEnd{"DeadlySeaOnlyThePlayerLeft", MiniGame::DuveroVev, 60.0f, 5, 8.0f,
                   [](ScriptedMiniGame& g) {
                       // The player wins with 2 of 5 lives left: what counts is being the last one
                       // in, not an untouched score.
                       g.SetScore(0, 2);
                       g.SetScore(1, 0);
                       g.SetScore(2, 0);
                       g.SetScore(3, 0);
                       g.playersCount = 1;
                   },
                   "Instant Win!", 0},
        InstantEnd{"PaintFortyByAnOpponent", MiniGame::DudurEdeZadir, 60.0f, 0, 20.0f,
                   [](ScriptedMiniGame& g) {
                       // 39 is one short of the forty that ends the round, so only the opponent's
                       // 40 can decide it.
                       g.SetScore(0, 39);
                       g.SetScore(3, 40);
                   },
                   "Instant Loss!", 3},
        InstantEnd{"PaintFortyByThePlayer", MiniGame::DudurEdeZadir, 60.0f, 0, 20.0f,
                   [](ScriptedMiniGame& g) {
                       g.SetScore(2, 12);
                       // 41 steps over the target without landing on it, so the end must hold for
                       // forty or more, not just for exactly forty.
                       g.SetScore(0, 41);
                   },
                   "Instant Win!", 0}),
    [](const ::testing::TestParamInfo<InstantEnd>& info) { return info.param.name; });

using RoundControllerTest = RoundFixture;

TEST_F(RoundControllerTest, BelowTheTargetsNothingEndsEarly) {
    Start({MiniGame::DudurEdeZadir, 5.0f, 0, false});
    StepToPlay();
    // Both scores stand one below forty, and 4 of the round's 5 seconds pass, so neither the score
    // nor the clock may end it.
    game()->SetScore(1, 39);
    game()->SetScore(0, 39);
    world.StepSeconds(4.0);
    EXPECT_EQ(round()->state, GameplayState::GameplayInProgress);
}

TEST_F(RoundControllerTest, ARoundThatRunsOutEndsJustAfterTheGraceAndLogsItsLength) {
    Start({MiniGame::RozeriZirod, 3.0f, 0, false});
    StepToPlay();
    game()->SetScore(1, 2);
    bool timerShowedZeroInTheGrace = false;
    // Steps single frames to catch the short grace after 3.0 s. The flag is overwritten on each
    // grace frame, so it holds what the timer showed on the last one.
    while (round()->state == GameplayState::GameplayInProgress) {
        world.Step(1);
        if (round()->timeElapsed > 3.0f && round()->state == GameplayState::GameplayInProgress)
            timerShowedZeroInTheGrace = hud()->timer->text == "0";
    }
    EXPECT_TRUE(timerShowedZeroInTheGrace);
    EXPECT_GT(round()->timeElapsed, 3.2f);
    // The round ends in the first frame past 3.0 + 0.2 s, hence at most one frame later, at about
    // 3.217 s.
    EXPECT_LE(round()->timeElapsed, 3.2f + kFrame + 1e-4f);
    EXPECT_EQ(roundOverText(), "TIME'S UP!") << "a round that runs out keeps the label's own text";
    EXPECT_EQ(tracker()->GetRoundWinner()->id, 1);

    const auto events = RoundDurationEvents();
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(events[0].data.size(), 1u);
    // The event carries a single entry: the mini-game's name as key and the elapsed time as a
    // float.
    const auto* value = events[0].data.Find("RozeriZirod");
    ASSERT_NE(value, nullptr);
    ASSERT_TRUE(std::holds_alternative<float>(*value));
    EXPECT_FLOAT_EQ(std::get<float>(*value), round()->timeElapsed);
}

TEST_F(RoundControllerTest, TheTimerRunsOnlyInPlay) {
    Start({MiniGame::RozeriZirod, 4.0f, 0, false});
    // The count-down: no play time, the HUD's seconds untouched.
    world.StepSeconds(3.0);
    EXPECT_EQ(round()->state, GameplayState::InitialCountDown);
    EXPECT_EQ(round()->timeElapsed, 0.0f);
    EXPECT_EQ(hud()->timeLeft, 0.0f);
    StepToPlay();
    // The frame in which play begins may already have taken its share of the 4 seconds, so two
    // frames of slack are allowed.
    EXPECT_NEAR(hud()->timeLeft, 4.0f, 2 * kFrame);
    world.StepSeconds(1.0);
    EXPECT_NEAR(round()->timeElapsed, 1.0f, 2 * kFrame);
    EXPECT_NEAR(hud()->timeLeft, 3.0f, 2 * kFrame);

    // Play stopped from outside (the state is no longer GameplayInProgress): the round ends there.
    round()->SetGameState(GameplayState::GameOver);
    // One frame lets the controller react to the state set from outside; the values read after it
    // are the ones that must stay frozen.
    world.Step(1);
    const float ended = round()->timeElapsed, left = hud()->timeLeft;
    world.StepSeconds(2.0);
    EXPECT_EQ(round()->timeElapsed, ended);
    EXPECT_EQ(hud()->timeLeft, left);
    EXPECT_EQ(RoundDurationEvents().size(), 1u);
}

TEST_F(RoundControllerTest, AfterTheTournamentEndTheCountGrowsByOneAndTheNextTournamentHasANewTracker) {
    // Stored before the scene loads, so the count of 5 expected below is this 4 plus the one
    // finished tournament.
    SavingManager::TournamentsPlayed(4);
    Start({MiniGame::VurizoDoroz, 1.0f, 0, false});
    TournamentTracker* first = tracker();
    ASSERT_TRUE(first);

    // Two rounds nobody scores in: the player wins ties, so the tournament ends after the second.
    for (int r = 0; r < 2; ++r) {
        StepToGameOver();
        EXPECT_EQ(tracker(), first) << "the tracker survives the reload";
        // Only the first round reloads. A 0:0 round goes to the player, so the second gives the
        // deciding win. The 0.4 s step outlasts the 0.3 s delay.
        if (!round()->IsTournamentFinised()) {
            round()->ReloadScene(0.3f);
            world.StepSeconds(0.4);
        }
    }
    ASSERT_TRUE(round()->IsTournamentFinised());
    EXPECT_TRUE(round()->UserWonTournament());
    round()->ShowTournamentScreen(0.3f);
    world.StepSeconds(0.4);
    EXPECT_TRUE(GameResult::hasCompletedTournament);
    EXPECT_TRUE(GameResult::hasWonTournament);

    round()->ShowMainMenuScreen(0.0f);
    // Checked before any frame is stepped; the repeat after the menu has loaded shows that the
    // change of scene does not count it twice.
    EXPECT_EQ(SavingManager::TournamentsPlayed(), 5) << "counted at once";
    world.Step(2);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), MiniGameCommonController::kMainMenuScene);
    EXPECT_FALSE(tracker());
    EXPECT_EQ(SavingManager::TournamentsPlayed(), 5);

    ASSERT_TRUE(world.LoadScene(RoundTestScene::kBuildIndex));
    ASSERT_TRUE(tracker());
    // The old tracker lived through two finished rounds, so zero wins here show that its standings
    // were not carried over.
    EXPECT_EQ(tracker()->GetContestantsList()[0]->roundWins, 0) << "a new tournament";
    EXPECT_EQ(hud()->GetTournamentsPlayedCount(), 5);
}

}  // namespace
}  // namespace game::test
