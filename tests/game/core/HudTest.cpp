// The in-game HUD over the round test scene: the count-down's timing, the last ten seconds, the
// point pop-ups and the back key.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/UiImage.h"
#include "game/core/ConfirmationPopUP.h"
#include "game/core/Encourage.h"
#include "game/services/AdsManager.h"
#include "platform/ads/AdKit.h"
#include "platform/ads/AdUnit.h"
#include "platform/ads/HouseAdMediation.h"
#include "tests/game/core/RoundTestFixture.h"

namespace game::test {
namespace {

// Drives the in-game HUD through simulated play and checks its labels, colours, positions and
// saved counts at chosen moments. RoundFixture supplies the stepped world and the accessors hud(),
// round(), game() and tracker(). A typical test prepares saved values or services, calls Start
// with a round set-up, steps through the count-down with StepToPlay where play is needed, then
// calls the HUD directly or advances time. Checks sit a little before and after each deadline,
// because time moves in whole frames. The interstitial tests add an ads manager that survives the
// scene load, and count recorded analytics events.
constexpr double kFrame = 1.0 / 60.0;

// Both overloads accept null and answer false for it, so a missing widget counts as hidden. They
// ask for activeInHierarchy, not the object's own flag, so a label under a hidden parent is hidden
// too.
bool Showing(const eng::Component* c) { return c && c->gameObject().activeInHierarchy(); }
bool Showing(const eng::GameObject* o) { return o && o->activeInHierarchy(); }

using HudTest = RoundFixture;

TEST_F(HudTest, ObjectiveForTwoSecondsThenThreeTwoOneGoRaisedOnce) {
    int raised = 0;
    std::vector<double> raisedAt;
    // Subscribed before Start, so that a raise at any point of the round is counted. The callback
    // also notes the simulated time, which gives the moment of the raise more exactly than the
    // steps of about a second below could.
    auto token = MiniGameCommonController::OnCounterCompleted.Subscribe([&] {
        ++raised;
        raisedAt.push_back(eng::Time::time);
    });
    Start({MiniGame::RozeriZirod, 30.0f, 0, false});
    const double start = eng::Time::time;
    ASSERT_TRUE(Showing(hud()->objectiveText.get()));
    EXPECT_EQ(hud()->objectiveText->text, "Instant Win:\nScore 3 Goals!!");
    EXPECT_FALSE(Showing(hud()->startTimer.get()));

    // Sampling stays 0.1 s away from each change: 1.9 s is just before the objective goes at 2 s,
    // and 2.1, 3.1, 4.1 and 5.1 s are just after each new digit or word. A frame of rounding
    // cannot move a check across its boundary.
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
    // Three frames of 1/60 s allow 0.05 s of drift around the expected 5.0 s. The ASSERT on the
    // count comes first because raisedAt[0] exists only once the event has been raised.
    EXPECT_NEAR(raisedAt[0] - start, 5.0, 3 * kFrame) << "2 s of objective, then three seconds of digits";
    EXPECT_EQ(round()->state, GameplayState::GameplayInProgress);
    EXPECT_EQ(game()->startGamePlayCalls, 1);

    // About a third of a second, then 0.66 s more: the label is cleared.
    world.StepSeconds(0.9);
    // This is 6.0 s after the start and the next check is at 6.2 s, so the label must go between
    // the two. It is emptied as well as hidden.
    EXPECT_TRUE(Showing(hud()->startTimer.get()));
    world.StepSeconds(0.2);
    EXPECT_FALSE(Showing(hud()->startTimer.get()));
    EXPECT_TRUE(hud()->startTimer->text.empty());
    // Three more seconds of play give a repeated raise time to show itself; the count has to stay
    // at one.
    world.StepSeconds(3.0);
    EXPECT_EQ(raised, 1);
}

class TutorialTest : public RoundFixture, public ::testing::WithParamInterface<int> {};

// The loop runs 720 frames, 12 s at 60 frames a second: five of count-down and five of hint end at
// about 10 s, leaving some two seconds for the final check that the hint is hidden again.
TEST_P(TutorialTest, TheHintBlinksAfterTheCountDownOnlyInTheFirstThreeTournaments) {
    const int played = GetParam();
    SavingManager::TournamentsPlayed(played);
    Start({MiniGame::RozeriZirod, 30.0f, 0, false});
    bool shown = false;
    for (int f = 0; f < 60 * 12; ++f) {
        // The hint blinks, so one sample could fall in an off phase. The flag therefore latches:
        // once seen it stays true, and it is updated before the state check so that a hint in any
        // count-down frame fails.
        world.Step(1);
        shown = shown || Showing(hud()->tutorial.get());
        if (round()->state == GameplayState::InitialCountDown) {
            EXPECT_FALSE(shown) << "not before play";
        }
    }
    EXPECT_EQ(shown, played <= 2) << played;
    EXPECT_FALSE(Showing(hud()->tutorial.get())) << "hidden again after five seconds";
}

// The saved counts straddle the limit: 0 is a new player, 2 is the last count that still gets the
// hint (the third tournament), and 3 is the first that does not.
INSTANTIATE_TEST_SUITE_P(SavedCounts, TutorialTest, ::testing::Values(0, 2, 3));

// A 14 s round leaves about four seconds of normal play before the alarm, enough to see the white
// timer first. The later steps depend on this order: plain timer, alarm, end of the alarm, then
// game over.
TEST_F(HudTest, TheLastTenSecondsTurnRedShakeAndAlarm) {
    Start({MiniGame::RozeriZirod, 14.0f, 0, false});
    StepToPlay();
    eng::Transform& group = *hud()->timerGroup;
    // Taken after play begins but before the shake, so it is the undisturbed position that the
    // later offsets and the final resting place are measured from.
    const glm::vec3 rest = group.localPosition();

    // Stops at the first frame with 10.4 s or less, where the label still reads 11: the shown
    // second is rounded up. The alarm has to wait for the 10, not start at the first value below
    // 11.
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
        // The shake moves the group sideways by at most 0.2, with 0.0001 allowed for float
        // rounding. Its height must not change at all, hence the exact comparison for y.
        EXPECT_LE(std::abs(group.localPosition().x - rest.x), 0.2f + 1e-4f);
        EXPECT_EQ(group.localPosition().y, rest.y);
    }
    EXPECT_TRUE(moved) << "the shake runs while ten seconds or less remain";

    // During the alarm a goal shows no pop-up; two seconds later the alarm is gone.
    hud()->PointScored("GOAL!", false);
    EXPECT_FALSE(Showing(hud()->pointText.get()));
    // The 30 frames above took half a second, so this brings the alarm to 2.1 s, just past its two
    // seconds.
    world.StepSeconds(1.6);
    EXPECT_FALSE(Showing(hud()->remainingTimeAlramText.get()));
    EXPECT_FALSE(hud()->alarmTextActive);

    StepToGameOver();
    world.StepSeconds(0.5);
    // Compared exactly: a shake that stopped wherever its last offset left it would shift the
    // timer for good.
    EXPECT_EQ(group.localPosition(), rest) << "the restarted shake ends where it began";
    EXPECT_TRUE(hud()->isGameOverSfxPlayed);
}

// One row of the pop-up table. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores. The colour is read only when shown is true, which is why
// the hidden case leaves it empty.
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
    // The text is checked before visibility because it is set in every case, including the one
    // whose label stays hidden. The text alone therefore does not tell whether a pop-up is on
    // screen.
    EXPECT_EQ(hud()->pointText->text, "GOAL!");
    EXPECT_EQ(Showing(hud()->pointText.get()), c.shown);
    if (!c.shown) return;
    EXPECT_EQ(hud()->pointText->color, c.color);
    // A second pop-up half a second later disappears with the first one's second.
    world.StepSeconds(0.5);
    hud()->PointScored("AGAIN!", c.opponent);
    EXPECT_TRUE(Showing(hud()->pointText.get()));
    // Now 1.05 s after the first pop-up but only 0.55 s after the second. If the second call
    // restarted the one-second timer, the label would still be visible here.
    world.StepSeconds(0.55);
    EXPECT_FALSE(Showing(hud()->pointText.get()));
}

// The soccer rows differ only in the scorer, so they separate the two colours; the third row
// changes the game and expects nothing on screen. The lambda names each test after its row, for
// example SoccerOpponent, in place of a bare index.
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
    // Two steps, not one: the first lets the press open the dialog, and the second would expose
    // the same press being read again by the dialog and closing it.
    world.Step(2);
    EXPECT_TRUE(hud()->confirmationPopUP->isShowing()) << "the key that opened it does not close it";
    // The depth changes with the dialog, to 333.06 while it is open and back to 328.2 once it has
    // closed, so both halves of the switch are checked.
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
    // The expected count is built from the HUD's own playerPlayedTournaments, not from the 2 saved
    // just above, so a change to where that field is filled also affects this check.
    EXPECT_EQ(SavingManager::TournamentsPlayed(), hud()->playerPlayedTournaments + 1);
    world.StepSeconds(0.5);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), MiniGameCommonController::kMainMenuScene);
    EXPECT_FALSE(TournamentTracker::instance);
}

// A goal's haptic response is one warning pulse, and nothing while vibration is switched off (the
// settings' toggle flips the device's one flag).
TEST_F(HudTest, TheHapticResponseIsOneWarningPulseAndSilentWhileVibrationIsOff) {
    // Collects pulses in a vector that belongs to the test, because the recorder itself is handed
    // over to the device. A plain Vibrate call is ignored, so feedback sent that way would leave
    // the vector empty and fail the first check.
    struct Recording : eng::HapticOutput {
        std::vector<eng::HapticType>* pulses;
        explicit Recording(std::vector<eng::HapticType>* p) : pulses(p) {}
        void Vibrate(int) override {}
        void Pulse(eng::HapticType type) override { pulses->push_back(type); }
    };
    std::vector<eng::HapticType> pulses;
    // The former output is kept and put back at the end. The recorder points at a local vector, so
    // it must not stay installed after the test returns.
    auto previous = eng::Device::SetHapticOutput(std::make_unique<Recording>(&pulses));
    Start({MiniGame::RozeriZirod, 30.0f, 0, false});
    eng::Device::SetHapticsEnabled(true);
    round()->HandleHapticResponse();
    EXPECT_EQ(pulses, std::vector<eng::HapticType>{eng::HapticType::Warning});
    eng::Device::SetHapticsEnabled(false);
    round()->HandleHapticResponse();
    EXPECT_EQ(pulses.size(), 1u);
    // The switch belongs to the device, not to this round, so it is turned on again for whatever
    // test runs next.
    eng::Device::SetHapticsEnabled(true);
    eng::Device::SetHapticOutput(std::move(previous));
}

// A new score pulses its badge to 1.3 and back; in Dudur ede Zadir only a leader's does.
TEST_F(HudTest, AScorePulsesItsBadgeAndInDudurEdeZadirOnlyTheLeaders) {
    struct Case {
        MiniGame game;
        bool leads, pulses;
    };
    // The first row scores without leading and still pulses, which shows that the lead matters
    // only in DudurEdeZadir. The other two rows differ in the lead alone.
    for (const Case c : {Case{MiniGame::VurizoDoroz, false, true}, Case{MiniGame::DudurEdeZadir, true, true},
                         Case{MiniGame::DudurEdeZadir, false, false}}) {
        SCOPED_TRACE(std::string(c.game == MiniGame::DudurEdeZadir ? "DudurEdeZadir" : "VurizoDoroz") +
                     (c.leads ? " leading" : " behind"));
        // Each case starts a fresh round, so the HUD, the label and the badge are looked up again
        // inside the loop and not carried over from the previous one.
        Start({c.game, 30.0f, 0, false});
        StepToPlay();
        // Index 1 is the contestant who scores below. The lead is set before ScoreAdded, since the
        // decision whether to pulse depends on it.
        game()->leading = {false, c.leads};
        hud()->ScoreAdded(false, 7, 1);
        // The badge is the nearest ancestor of the score label that has an image. The climb ends
        // at null if there is none, and the ASSERT then stops the test before the scale is read.
        eng::Transform* badge = hud()->scoreTexts_Arr[1]->transform().parent();
        while (badge && !badge->gameObject().GetComponent<eng::UiImage>()) badge = badge->parent();
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(hud()->scoreTexts_Arr[1]->text, "7");
        EXPECT_EQ(tracker()->GetContestantsList()[1]->roundScore, 7);
        // At 0.22 s the pulse is near its peak of 1.3; at 0.72 s it has returned to 1. A badge
        // that should not pulse must read 1 at both moments.
        world.StepSeconds(0.22);
        EXPECT_NEAR(badge->localScale().x, c.pulses ? 1.3f : 1.0f, 0.02f);
        world.StepSeconds(0.5);
        EXPECT_NEAR(badge->localScale().x, 1.0f, 0.02f);
    }
}

// Each rise of the player's score cheers with a word that rises and turns opaque for 2 s, fades
// for 2 s and rests; a rise while a word is up shows no second one, and opponents' scores none.
TEST_F(HudTest, ARiseOfThePlayersScoreCheersWithAWordThatRisesFadesAndRests) {
    Start({MiniGame::VurizoDoroz, 30.0f, 0, false});
    StepToPlay();
    Encourage* encourage = hud()->encourage.get();
    ASSERT_NE(encourage, nullptr);
    eng::Label& word = *encourage->word;
    hud()->ScoreAdded(false, 1, 1);
    EXPECT_EQ(encourage->status, 0) << "an opponent's score cheers nobody";
    hud()->ScoreAdded(true, 1, 0);
    // The status steps through 0 at rest, 1 while rising and 2 while fading, then back to 0. The
    // word starts transparent at height 1.5, not at its resting height of 0.
    EXPECT_EQ(encourage->status, 1);
    EXPECT_EQ(word.transform().localPosition(), glm::vec3(0.0f, 1.5f, -8.0f));
    EXPECT_EQ(word.color.a, 0.0f);
    const std::string first = word.text;
    EXPECT_NE(std::find(encourage->words.begin(), encourage->words.end(), first), encourage->words.end());
    world.StepSeconds(1.0);
    hud()->ScoreAdded(true, 2, 0);  // while it rises: no new word
    EXPECT_EQ(word.text, first);
    // This is 1.9 s into the two-second rise. A linear fade-in would have reached 0.95 here, so
    // the 0.99 below asks for a curve that gets there early.
    world.StepSeconds(0.9);
    EXPECT_EQ(encourage->status, 1);
    EXPECT_GT(word.transform().localPosition().y, 4.4f);
    EXPECT_GT(word.color.a, 0.99f);
    world.StepSeconds(0.2);
    EXPECT_EQ(encourage->status, 2);
    // At 3.1 s the fade is about halfway, yet the word must already be under a tenth opaque. By
    // 4.1 s it has to be at rest and back at its resting place.
    world.StepSeconds(1.0);
    EXPECT_LT(word.color.a, 0.1f);
    world.StepSeconds(1.0);
    EXPECT_EQ(encourage->status, 0);
    EXPECT_EQ(word.transform().localPosition(), glm::vec3(0.0f, 0.0f, -8.0f));
    EXPECT_EQ(word.color.a, 0.0f);
    // The 2 was first scored while a word was up and brought no word of its own, but it was still
    // remembered. Repeating it is therefore no rise, while 3 is.
    hud()->ScoreAdded(true, 2, 0);
    EXPECT_EQ(encourage->status, 0) << "the same score again is no rise";
    hud()->ScoreAdded(true, 3, 0);
    EXPECT_EQ(encourage->status, 1);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The interstitial decision with the house ad kit: never in the first tournament, always from the
// fifth on (when one is loaded), settled once the ad has ended.
class InterstitialTest : public RoundFixture {
protected:
    // The count is saved and the ads manager created before Start, and the manager is kept across
    // the scene load. Waiting for a loaded interstitial means a test that sees no ad has seen a
    // decision, not an empty stock. The helper returns void because ASSERT macros require it.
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
    // Adds one for each matching event since the recorder began, so a caller interested in one
    // stretch subtracts an earlier count.
    int AdsWatched() const {
        int n = 0;
        for (const auto& e : recorder->engineEvents()) n += e.name == "AdsWatched";
        return n;
    }
    platform::HouseAdMediation& kit = platform::AdKit::House();
};

TEST_F(InterstitialTest, TheFirstTournamentNeverShowsOne) {
    StartWithAds(0);
    // An ad is loaded and the answer is still no. The round must also count as settled at once, or
    // whatever waits for the ad to finish would wait for one that never starts.
    hud()->HandleInterstitialAd();
    EXPECT_TRUE(hud()->HasFinishedInterstitialAd());
    EXPECT_FALSE(AdsManager::instance->adOnScreen());
}

// 2,000 seeded decisions per career stage, through a marketing-mode manager (every interstitial
// is ready and ends inside ShowAd, so each decision settles at once and one that showed logs
// "AdsWatched"): none in the first tournament, about half in tournaments 1 to 3, all later.
TEST_F(InterstitialTest, TheShareOfRoundEndsThatShowOneFollowsTheTournamentsPlayed) {
    // Created inactive so that marketing mode is already set when the component becomes active.
    eng::GameObject& object = eng::GameObject::CreateInactive("AdsManager");
    object.AddComponent<AdsManager>().isMarketing = true;
    object.SetActive(true);
    eng::DontDestroyOnLoad(object);
    Start({MiniGame::RozeriZirod, 30.0f, 0, false});
    struct Stage {
        int tournamentsPlayed, atLeast, atMost;
    };
    constexpr int kDecisions = 2000;
    // Half of 2,000 has a standard deviation of about 22: the band is more than 4 of them wide.
    for (const Stage stage : {Stage{0, 0, 0}, Stage{1, 900, 1100}, Stage{2, 900, 1100}, Stage{3, 900, 1100},
                              Stage{4, kDecisions, kDecisions}, Stage{9, kDecisions, kDecisions}}) {
        SCOPED_TRACE("tournaments played " + std::to_string(stage.tournamentsPlayed));
        // Each stage has its own fixed seed, 1000 to 1009, so its share of shown ads is repeatable
        // and does not depend on the stages before it.
        eng::Random::InitState(1000 + static_cast<uint64_t>(stage.tournamentsPlayed));
        hud()->playerPlayedTournaments = stage.tournamentsPlayed;
        const int before = AdsWatched();
        for (int i = 0; i < kDecisions; ++i) {
            // Clearing the flag lets the HUD decide again; without it the loop would not test
            // 2,000 separate decisions. The stage is set through the HUD's own count, which saves
            // reloading the scene for each one.
            hud()->playedInterstitialAd = false;
            hud()->HandleInterstitialAd();
            ASSERT_TRUE(hud()->HasFinishedInterstitialAd()) << "decision " << i;
        }
        const int shown = AdsWatched() - before;
        EXPECT_GE(shown, stage.atLeast);
        EXPECT_LE(shown, stage.atMost);
    }
}

TEST_F(InterstitialTest, FromTheFifthTournamentOneShowsAndSettlesWhenItEnds) {
    StartWithAds(5);
    hud()->HandleInterstitialAd();
    EXPECT_TRUE(AdsManager::instance->adOnScreen());
    EXPECT_FALSE(hud()->HasFinishedInterstitialAd());
    // The ad runs for one simulated second, so the round is unsettled right after the decision and
    // settles only through stepping. Exactly one watched event shows that the wait ended with the
    // ad.
    ASSERT_TRUE(world.StepUntil([this] { return hud()->HasFinishedInterstitialAd(); }, 600));
    EXPECT_EQ(AdsWatched(), 1);
}

}  // namespace
}  // namespace game::test
