// The in-game HUD over the round test scene: the count-down's timing, the last ten seconds, the
// point pop-ups and the back key.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "game/core/ConfirmationPopUP.h"
#include "game/services/AdsManager.h"
#include "platform/ads/AdKit.h"
#include "platform/ads/AdUnit.h"
#include "platform/ads/HouseAdMediation.h"
#include "tests/game/core/RoundTestFixture.h"

namespace game::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

bool Showing(const eng::Component* c) { return c && c->gameObject().activeInHierarchy(); }
bool Showing(const eng::GameObject* o) { return o && o->activeInHierarchy(); }

using HudTest = RoundFixture;

TEST_F(HudTest, ObjectiveForTwoSecondsThenThreeTwoOneGoRaisedOnce) {
    int raised = 0;
    std::vector<double> raisedAt;
    auto token = MiniGameCommonController::OnCounterCompleted.Subscribe([&] {
        ++raised;
        raisedAt.push_back(eng::Time::time);
    });
    Start({MiniGame::RozeriZirod, 30.0f, 0, false});
    const double start = eng::Time::time;
    ASSERT_TRUE(Showing(hud()->objectiveText.get()));
    EXPECT_EQ(hud()->objectiveText->text, "Instant Win:\nScore 3 Goals!!");
    EXPECT_FALSE(Showing(hud()->startTimer.get()));

    world.StepSeconds(1.9);
    EXPECT_TRUE(Showing(hud()->objectiveText.get()));
    world.StepSeconds(0.2);  // 2.1 s
    EXPECT_FALSE(Showing(hud()->objectiveText.get()));
    ASSERT_TRUE(Showing(hud()->startTimer.get()));
    EXPECT_EQ(hud()->startTimer->text, "3");
    world.StepSeconds(1.0);  // 3.1 s
    EXPECT_EQ(hud()->startTimer->text, "2");
    world.StepSeconds(1.0);  // 4.1 s
    EXPECT_EQ(hud()->startTimer->text, "1");
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(round()->state, GameplayState::InitialCountDown);

    world.StepSeconds(1.0);  // 5.1 s
    EXPECT_EQ(hud()->startTimer->text, "GO !!!");
    ASSERT_EQ(raised, 1);
    EXPECT_NEAR(raisedAt[0] - start, 5.0, 3 * kFrame) << "2 s of objective, then three seconds of digits";
    EXPECT_EQ(round()->state, GameplayState::GameplayInProgress);
    EXPECT_EQ(game()->startGamePlayCalls, 1);

    // About a third of a second, then 0.66 s more: the label is cleared.
    world.StepSeconds(0.9);
    EXPECT_TRUE(Showing(hud()->startTimer.get()));
    world.StepSeconds(0.2);
    EXPECT_FALSE(Showing(hud()->startTimer.get()));
    EXPECT_TRUE(hud()->startTimer->text.empty());
    world.StepSeconds(3.0);
    EXPECT_EQ(raised, 1);
}

class TutorialTest : public RoundFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialTest, TheHintBlinksAfterTheCountDownOnlyInTheFirstThreeTournaments) {
    const int played = GetParam();
    SavingManager::TournamentsPlayed(played);
    Start({MiniGame::RozeriZirod, 30.0f, 0, false});
    bool shown = false;
    for (int f = 0; f < 60 * 12; ++f) {
        world.Step(1);
        shown = shown || Showing(hud()->tutorial.get());
        if (round()->state == GameplayState::InitialCountDown) {
            EXPECT_FALSE(shown) << "not before play";
        }
    }
    EXPECT_EQ(shown, played <= 2) << played;
    EXPECT_FALSE(Showing(hud()->tutorial.get())) << "hidden again after five seconds";
}

INSTANTIATE_TEST_SUITE_P(SavedCounts, TutorialTest, ::testing::Values(0, 2, 3));

TEST_F(HudTest, TheLastTenSecondsTurnRedShakeAndAlarm) {
    Start({MiniGame::RozeriZirod, 14.0f, 0, false});
    StepToPlay();
    eng::Transform& group = *hud()->timerGroup;
    const glm::vec3 rest = group.localPosition();

    ASSERT_TRUE(world.StepUntil([&] { return hud()->timeLeft <= 10.4f; }));
    EXPECT_EQ(hud()->timer->text, "11");
    EXPECT_EQ(hud()->timer->color, glm::vec4(1, 1, 1, 1));
    EXPECT_FALSE(Showing(hud()->remainingTimeAlramText.get()));

    ASSERT_TRUE(world.StepUntil([&] { return hud()->timer->text == "10"; }));
    EXPECT_EQ(hud()->timer->color, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(hud()->alarmTextActive);
    EXPECT_TRUE(Showing(hud()->remainingTimeAlramText.get()));
    bool moved = false;
    for (int f = 0; f < 30; ++f) {
        world.Step(1);
        moved = moved || group.localPosition() != rest;
        EXPECT_LE(std::abs(group.localPosition().x - rest.x), 0.2f + 1e-4f);
        EXPECT_EQ(group.localPosition().y, rest.y);
    }
    EXPECT_TRUE(moved) << "the shake runs while ten seconds or less remain";

    // During the alarm a goal shows no pop-up; two seconds later the alarm is gone.
    hud()->PointScored("GOAL!", false);
    EXPECT_FALSE(Showing(hud()->pointText.get()));
    world.StepSeconds(1.6);
    EXPECT_FALSE(Showing(hud()->remainingTimeAlramText.get()));
    EXPECT_FALSE(hud()->alarmTextActive);

    StepToGameOver();
    world.StepSeconds(0.5);
    EXPECT_EQ(group.localPosition(), rest) << "the restarted shake ends where it began";
    EXPECT_TRUE(hud()->isGameOverSfxPlayed);
}

struct PopUpCase {
    const char* name;
    MiniGame type;
    bool opponent;
    bool shown;
    glm::vec4 color;
};

class PointPopUpTest : public RoundFixture, public ::testing::WithParamInterface<PopUpCase> {};

TEST_P(PointPopUpTest, ShowsOnlyInSoccerInTheScorersColour) {
    const PopUpCase& c = GetParam();
    Start({c.type, 30.0f, 0, false});
    hud()->PointScored("EARLY", c.opponent);
    EXPECT_FALSE(Showing(hud()->pointText.get())) << "nothing before play";
    StepToPlay();
    hud()->PointScored("GOAL!", c.opponent);
    EXPECT_EQ(hud()->pointText->text, "GOAL!");
    EXPECT_EQ(Showing(hud()->pointText.get()), c.shown);
    if (!c.shown) return;
    EXPECT_EQ(hud()->pointText->color, c.color);
    // A second pop-up half a second later disappears with the first one's second.
    world.StepSeconds(0.5);
    hud()->PointScored("AGAIN!", c.opponent);
    EXPECT_TRUE(Showing(hud()->pointText.get()));
    world.StepSeconds(0.55);
    EXPECT_FALSE(Showing(hud()->pointText.get()));
}

INSTANTIATE_TEST_SUITE_P(
    Scorers, PointPopUpTest,
    ::testing::Values(PopUpCase{"SoccerPlayer", MiniGame::RozeriZirod, false, true, {138 / 255.0f, 80 / 255.0f, 1.0f, 1.0f}},
                      PopUpCase{"SoccerOpponent", MiniGame::RozeriZirod, true, true, {1.0f, 87 / 255.0f, 61 / 255.0f, 1.0f}},
                      PopUpCase{"Pinata", MiniGame::VurizoDoroz, false, false, {}}),
    [](const ::testing::TestParamInfo<PopUpCase>& info) { return info.param.name; });

TEST_F(HudTest, TheBackKeyOpensTheQuitConfirmationAndClosesIt) {
    Start({MiniGame::DuveroVev, 30.0f, 5, false});
    auto& input = eng::Engine::Current().Service<eng::Input>();
    // Not during the count-down.
    input.scripted().PressKey(eng::KeyCode::Escape);
    world.Step(2);
    EXPECT_FALSE(hud()->confirmationPopUP->isShowing());

    StepToPlay();
    input.scripted().PressKey(eng::KeyCode::Escape);
    world.Step(2);
    EXPECT_TRUE(hud()->confirmationPopUP->isShowing()) << "the key that opened it does not close it";
    EXPECT_FLOAT_EQ(game()->depth, 333.06f);

    input.scripted().PressKey(eng::KeyCode::Escape);
    world.Step(2);
    EXPECT_FALSE(hud()->confirmationPopUP->isShowing());
    EXPECT_FLOAT_EQ(game()->depth, 328.2f) << "the swimmers come back when the round is running";

    // Yes leaves for the main menu and counts the tournament as played.
    SavingManager::TournamentsPlayed(2);
    hud()->QuitToMenuButtonTapped();
    world.Step(1);
    hud()->confirmationPopUP->YesTapped();
    EXPECT_EQ(SavingManager::TournamentsPlayed(), hud()->playerPlayedTournaments + 1);
    world.StepSeconds(0.5);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), MiniGameCommonController::kMainMenuScene);
    EXPECT_FALSE(TournamentTracker::instance);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The interstitial decision with the house ad kit: never in the first tournament, always from the
// fifth on (when one is loaded), settled once the ad has ended.
class InterstitialTest : public RoundFixture {
protected:
    void StartWithAds(int tournamentsPlayed) {
        SavingManager::TournamentsPlayed(tournamentsPlayed);
        kit.SetNetworkCheck([] { return true; });
        kit.settings().loadSeconds = 0.2f;
        kit.settings().interstitialSeconds = 1.0f;
        eng::GameObject& object = eng::GameObject::Create("AdsManager");
        object.AddComponent<AdsManager>();
        eng::DontDestroyOnLoad(object);
        Start({MiniGame::RozeriZirod, 30.0f, 0, false});
        ASSERT_TRUE(world.StepUntil([] { return AdsManager::instance->IsAdLoaded(platform::AdUnit::Interstitial); }, 120));
    }
    int AdsWatched() const {
        int n = 0;
        for (const auto& e : recorder->engineEvents()) n += e.name == "AdsWatched";
        return n;
    }
    platform::HouseAdMediation& kit = platform::AdKit::House();
};

TEST_F(InterstitialTest, TheFirstTournamentNeverShowsOne) {
    StartWithAds(0);
    hud()->HandleInterstitialAd();
    EXPECT_TRUE(hud()->HasFinishedInterstitialAd());
    EXPECT_FALSE(AdsManager::instance->adOnScreen());
}

TEST_F(InterstitialTest, FromTheFifthTournamentOneShowsAndSettlesWhenItEnds) {
    StartWithAds(5);
    hud()->HandleInterstitialAd();
    EXPECT_TRUE(AdsManager::instance->adOnScreen());
    EXPECT_FALSE(hud()->HasFinishedInterstitialAd());
    ASSERT_TRUE(world.StepUntil([this] { return hud()->HasFinishedInterstitialAd(); }, 600));
    EXPECT_EQ(AdsWatched(), 1);
}

}  // namespace
}  // namespace game::test
