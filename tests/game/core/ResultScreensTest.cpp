// The round results screen and the tournament end screen over the round test scene: what each
// button pays and saves, the rewarded video's outcomes, one payment per screen, the way on (next
// round, tournament end, main menu), the rows and stars, and the experience on the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/AdNotReadyPopUp.h"
#include "game/core/CommonUIController.h"
#include "game/core/ContestentResultUI.h"
#include "game/core/GameResult.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/ResultScreenUI.h"
#include "game/core/ResultScreensScene.h"
#include "tools/scenes/ResultScreensTestScene.h"
#include "game/core/ResultsManager.h"
#include "tools/scenes/ScriptedMiniGame.h"
#include "game/core/TournamentEconomy.h"
#include "game/core/TournamentStatusMenu.h"
#include "game/core/WalletBurst.h"
#include "game/core/TournamentTracker.h"
#include "game/profile/CurrencyManager.h"
#include "game/profile/SavingManager.h"
#include "game/profile/XpManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "platform/ads/AdKit.h"
#include "platform/ads/AdUnit.h"
#include "platform/ads/HouseAdMediation.h"
#include "platform/analytics/RecordingAnalytics.h"
#include "tests/game/profile/FakeMenuHost.h"
#include "tools/scenes/TestWorld.h"

namespace game {
namespace {

// Plays short scripted rounds to a chosen score, then presses the result screens' buttons by
// calling their handlers and checks the saved balance, the analytics events and the scene that
// follows. PlayRound brings a test to an open results screen; TournamentScreenTest goes on from
// there to the tournament end screen. Saved values and random draws are fixed before the scene
// loads, and ads are simulated with short durations, so each payment can be worked out exactly.
// Balances are read as differences from these starting amounts or from a value noted on the way.
// Two tests at the plain TEST level build just a result row or the results manager.
constexpr int32_t kStartCash = 1000;
constexpr int32_t kStartDiamonds = 20;

// Shared set-up for the screen tests. Settings that must affect the round, such as chance,
// marketing, the fill rate or the tournaments played, have to be changed before PlayRound loads
// the scene.
class ResultScreensTest : public ::testing::Test {
protected:
    // Starts each test from in-memory preferences and known balances. The draws are static hooks:
    // the first reads the chance member when it is called, so a test can still change it, and the
    // second is fixed at 0.5, below the 0.8 a later win needs for diamonds. The kit's settings are
    // reset to their defaults before being shortened, so nothing carries over from another test.
    ResultScreensTest() {
        eng::Prefs::UseMemory();
        SavingManager::Name("Me");
        SavingManager::Rank(2);
        SavingManager::Currency(kStartCash);
        SavingManager::Diamonds(kStartDiamonds);
        SavingManager::TournamentsPlayed(0);
        GameResult::hasWonTournament = false;
        GameResult::hasCompletedTournament = false;
        ResultScreenUI::drawChance = [this] { return chance; };
        TournamentStatusMenu::drawChance = [] { return 0.5f; };
        kit.settings() = platform::HouseAdSettings{};
        kit.settings().loadSeconds = 0.1f;
        kit.settings().rewardedSeconds = 1.0f;
        kit.settings().endCardSeconds = 0.2f;
        kit.settings().interstitialSeconds = 0.5f;
        kit.SetNetworkCheck([] { return true; });
    }
    // The hooks are static and outlive the fixture, and some capture this, so they must be cleared
    // before the object goes. The score hook is set by the derived fixture but cleared here as
    // well. The device goes back online for the test that switches it off.
    ~ResultScreensTest() override {
        ResultScreenUI::drawChance = nullptr;
        TournamentStatusMenu::drawChance = nullptr;
        TournamentStatusMenu::updateUserScore = nullptr;
        eng::Device::SetOnline(true);
    }

    // Loads the scene (analytics and ads kept across loads), sets earlier round wins, plays the
    // round to these scores and steps until the results screen has opened.
    void PlayRound(MiniGame miniGame, std::vector<int> earlierWins, std::vector<int> scores, bool withAds = true) {
        // Inactive until both analytics outputs point at the recorder, so nothing is sent before
        // they are in place.
        eng::GameObject& analyticsObject = eng::GameObject::CreateInactive("AnalyticsManager");
        auto& analytics = analyticsObject.AddComponent<AnalyticsManager>();
        analytics.engineAnalytics = recorder;
        analytics.analyticsService = recorder;
        analyticsObject.SetActive(true);
        eng::DontDestroyOnLoad(analyticsObject);
        if (withAds) {
            eng::GameObject& adsObject = eng::GameObject::Create("AdsManager");
            eng::DontDestroyOnLoad(adsObject);
            adsObject.AddComponent<AdsManager>().isMarketing = marketing;
        }
        // The round lasts two seconds, to keep the wait for its end short.
        ResultScreensTestScene::Register({miniGame, 2.0f, 0, false});
        ASSERT_TRUE(world.LoadScene(ResultScreensTestScene::kBuildIndex));
        world.Step(1);
        ASSERT_NE(tracker(), nullptr);
        const auto& list = tracker()->GetContestantsList();
        // Earlier wins are written before the round is decided, so its result is added to them:
        // {1, 0} followed by a won round makes two. Extra entries in the list are ignored, and
        // missing ones leave a contestant untouched.
        for (size_t i = 0; i < list.size() && i < earlierWins.size(); ++i) list[i]->roundWins = earlierWins[i];
        ASSERT_TRUE(world.StepUntil([] { return MiniGameCommonController::instance->state == GameplayState::GameplayInProgress; },
                                    900));
        // Scores are set once play has begun and then left alone, so they decide the round when
        // its time runs out.
        for (size_t i = 0; i < scores.size(); ++i) RoundTestScene::MiniGame()->SetScore(static_cast<int>(i), scores[i]);
        ASSERT_TRUE(world.StepUntil([this] { return results() && results()->gameObject().activeSelf(); }, 900));
        // Keeps hold of this particular screen. Reloaded() later tells the next round from this
        // one by the reference having gone empty, since both use the same scene.
        resultsOfThisRound = results();
        world.StepSeconds(1.0);  // the winner is announced
    }
    // Steps until a rewarded video is ready.
    void VideoReady() { ASSERT_TRUE(world.StepUntil([] { return AdsManager::instance->IsAdLoaded(platform::AdUnit::RewardedVideo); }, 300)); }
    // The next round: this round's scene is gone and the same scene runs again.
    bool Reloaded() const {
        // Needs PlayRound to have run first, because a reference that was never set is empty too.
        // The scene's name is checked as well, since the old screen also disappears on the way to
        // the main menu.
        return !resultsOfThisRound.get() && MiniGameCommonController::instance &&
               eng::SceneManager::GetActiveScene().name() == ResultScreensTestScene::kSceneName;
    }
    bool OnMainMenu() const { return eng::SceneManager::GetActiveScene().name() == MiniGameCommonController::kMainMenuScene; }
    // Counts over the whole run of the test, not since the last call.
    int CountOf(const std::string& name) const {
        const auto names = recorder->names();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    // Looked up at each call and never cached, because every load brings new screens. The result
    // can be null between scenes, which is why the waiting conditions test it first.
    ResultScreenUI* results() const { return ResultScreensScene::Results(); }
    TournamentStatusMenu* tournament() const { return ResultScreensScene::Tournament(); }
    CurrencyManager* wallet() const { return ResultScreensScene::Wallet(); }
    TournamentTracker* tracker() const { return TournamentTracker::instance.get(); }

    float chance = 0.5f;  // the 5x draw: above 0.2 is a 2x screen
    bool marketing = false;  // the ads manager PlayRound makes is in marketing mode
    // Shared with the analytics manager, which writes the events that the test reads here.
    std::shared_ptr<platform::RecordingAnalytics> recorder = std::make_shared<platform::RecordingAnalytics>();
    eng::test::TestWorld world;
    platform::HouseAdMediation& kit = platform::AdKit::House();
    eng::Ref<ResultScreenUI> resultsOfThisRound;
};

TEST_F(ResultScreensTest, TwoContestantsShowOnlyTheFirstRowGroupWithTheWideSpacing) {
    PlayRound(MiniGame::RozeriZirod, {0, 0}, {2, 1});
    EXPECT_FALSE(results()->contestantRows_Arr[1]->activeSelf());
    // With the second group of rows hidden, the remaining group uses the wider spacing of 345.
    EXPECT_FLOAT_EQ(results()->verticalLayoutGroup->spacing, 345.0f);
    auto* row = results()->contestants_Arr[1]->GetComponent<ContestentResultUI>();
    EXPECT_EQ(row->userName->text, tracker()->GetContestantsList()[1]->name);
    EXPECT_EQ(row->levelText->text, std::to_string(tracker()->GetContestantsList()[1]->level));
}

TEST_F(ResultScreensTest, FourContestantsKeepBothRowGroups) {
    PlayRound(MiniGame::DudurEdeZadir, {0, 0, 0, 0}, {9, 3, 2, 1});
    EXPECT_TRUE(results()->contestantRows_Arr[1]->activeSelf());
}

TEST_F(ResultScreensTest, ThePlainCollectPaysOnceSavesItAndLeadsToTheNextRound) {
    PlayRound(MiniGame::RozeriZirod, {0, 0}, {2, 1});
    // The amount is read from the screen, so the test does not depend on the economy's figures.
    // With the default chance of 0.5 the other button offers double: if 100 were won, the labels
    // would read 100 and 200.
    const int cash = results()->cashWon;
    ASSERT_GT(cash, 0);
    EXPECT_EQ(results()->collectAmount_TMPro->text, std::to_string(cash));
    EXPECT_EQ(results()->collectDoubleAmount_TMPro->text, std::to_string(2 * cash));
    EXPECT_EQ(results()->doubleBanner_TMPro->text, "X2");

    // The handlers are called directly, which bypasses the disabled buttons and the tap blocker.
    // The screen itself must therefore remember that it has paid.
    results()->CollectRewardBtnCallBack();
    results()->CollectRewardBtnCallBack();      // a second tap
    results()->CollectDoubleRewardBtnCallBack();  // or the other button: nothing more
    EXPECT_EQ(SavingManager::Currency(), kStartCash + cash);  // stored at once
    EXPECT_EQ(tracker()->GetTournamentCashEarned(), cash);
    EXPECT_TRUE(results()->tapBlocker->activeSelf());
    EXPECT_FALSE(results()->collectButton->interactable);
    EXPECT_FALSE(results()->doubleRewardButton->interactable);
    EXPECT_EQ(CountOf("NoVideoResultScreen"), 1);
    EXPECT_FALSE(kit.showingFullScreen());  // the first tournament plays no interstitial
    ASSERT_TRUE(world.StepUntil([this] { return Reloaded(); }, 600));
    // Checked again after the reload, because the animation and the change of scene must not pay
    // the same cash a second time.
    EXPECT_EQ(SavingManager::Currency(), kStartCash + cash);
}

TEST_F(ResultScreensTest, APlainCollectLaterInTheCareerPlaysAnInterstitialBeforeTheNextRound) {
    // Five tournaments played puts the player where an interstitial is certain, so no draw can
    // make this test pass or fail by chance.
    SavingManager::TournamentsPlayed(5);
    PlayRound(MiniGame::RozeriZirod, {0, 0}, {2, 1});
    results()->CollectRewardBtnCallBack();
    ASSERT_TRUE(world.StepUntil([this] { return kit.showingFullScreen(); }, 300));
    // The ad is up and the next round must wait behind it; the following wait covers the ad's end
    // and the reload.
    EXPECT_FALSE(Reloaded());
    ASSERT_TRUE(world.StepUntil([this] { return Reloaded(); }, 900));
}

TEST_F(ResultScreensTest, AFiveTimesScreenPaysFiveTimesAfterTheVideoWithoutAnInterstitial) {
    // Exactly the limit, so this also fixes that 0.2 itself counts as a 5x screen.
    chance = 0.2f;  // at most 0.2: a 5x screen
    SavingManager::TournamentsPlayed(5);
    PlayRound(MiniGame::RozeriZirod, {0, 0}, {2, 1});
    const int cash = results()->cashWon;
    EXPECT_EQ(results()->doubleBanner_TMPro->text, "X5");
    EXPECT_EQ(results()->collectDoubleAmount_TMPro->text, std::to_string(5 * cash));
    VideoReady();
    results()->CollectDoubleRewardBtnCallBack();
    EXPECT_TRUE(results()->IsWaitingForVideo());
    EXPECT_FALSE(results()->collectButton->interactable);  // no plain collect while the video runs
    // A plain collect during the video must change nothing. If it paid, the player would get the
    // plain amount now and five times as much when the video ends.
    results()->CollectRewardBtnCallBack();
    EXPECT_EQ(SavingManager::Currency(), kStartCash);
    ASSERT_TRUE(world.StepUntil([this] { return results()->HasCollected(); }, 300));
    // The multiplied amount replaces the plain one and is not added to it: a win of 100 pays 500,
    // not 600.
    EXPECT_EQ(SavingManager::Currency(), kStartCash + 5 * cash);
    EXPECT_EQ(CountOf("AdsWatched"), 1);
    EXPECT_EQ(CountOf("5XMultiplier"), 1);
    // With five tournaments played a plain collect would bring an interstitial here. Two steps
    // give it the chance to appear, and the same check is made once the next round has loaded.
    world.Step(2);
    EXPECT_FALSE(kit.showingFullScreen());
    ASSERT_TRUE(world.StepUntil([this] { return Reloaded(); }, 600));
    EXPECT_FALSE(kit.showingFullScreen());
}

TEST_F(ResultScreensTest, AVideoClosedEarlyPaysThePlainAmountAndNoInterstitialFollows) {
    SavingManager::TournamentsPlayed(5);
    PlayRound(MiniGame::RozeriZirod, {0, 0}, {2, 1});
    const int cash = results()->cashWon;
    VideoReady();
    results()->CollectDoubleRewardBtnCallBack();
    // Closes the video at 0.3 s of its one second, before the reward is earned. The screen still
    // settles, with the plain amount and no multiplier event.
    world.StepSeconds(0.3);
    kit.CloseFullScreenAd();
    ASSERT_TRUE(world.StepUntil([this] { return results()->HasCollected(); }, 60));
    EXPECT_EQ(SavingManager::Currency(), kStartCash + cash);
    EXPECT_EQ(CountOf("2XMultiplier"), 0);
    ASSERT_TRUE(world.StepUntil([this] { return Reloaded(); }, 600));
    EXPECT_EQ(SavingManager::Currency(), kStartCash + cash);
}

TEST_F(ResultScreensTest, WithoutAReadyVideoTheNotReadyPopUpOpensAndTheScreenStaysAsItWas) {
    // A fill rate of zero means no ad is ever loaded. It is set before PlayRound because that is
    // where the ads manager is created and begins loading.
    kit.settings().fillRate = 0.0f;
    PlayRound(MiniGame::RozeriZirod, {0, 0}, {2, 1});
    results()->CollectDoubleRewardBtnCallBack();
    world.Step(2);
    EXPECT_TRUE(MiniGameCommonController::instance->commonUIController->adNotReadyPopUp->isShowing());
    EXPECT_FALSE(results()->HasCollected());
    EXPECT_TRUE(results()->collectButton->interactable);
    EXPECT_EQ(SavingManager::Currency(), kStartCash);
    // Shows that the failed attempt did not use up the screen's single payment.
    results()->CollectRewardBtnCallBack();  // the plain amount is still there to take
    EXPECT_EQ(SavingManager::Currency(), kStartCash + results()->cashWon);
}

// Marketing mode answers every video inside ShowAd: both screens take that completion, pay the
// doubled round cash and the trophy, and the tournament reaches the main menu.
TEST_F(ResultScreensTest, InMarketingModeEveryVideoPaysAtOnceAndTheTournamentReachesTheMainMenu) {
    marketing = true;
    // Both sides have one win, so this round settles the tournament, and 1 to 2 loses it for the
    // player.
    PlayRound(MiniGame::RozeriZirod, {1, 1}, {1, 2});  // lost: the silver trophy
    // Marketing mode replaces the saved balance with its own amount, so the later sums start from
    // this reading and not from kStartCash.
    const int32_t before = SavingManager::Currency();
    EXPECT_EQ(before, CurrencyManager::kMarketingCurrency);
    results()->CollectDoubleRewardBtnCallBack();
    EXPECT_TRUE(results()->HasCollected()) << "the completion came inside ShowAd";
    EXPECT_FALSE(results()->IsWaitingForVideo());
    EXPECT_EQ(SavingManager::Currency(), before + 2 * results()->cashWon);
    EXPECT_EQ(CountOf("2XMultiplier"), 1);
    EXPECT_EQ(CountOf("AdsWatched"), 1);
    ASSERT_TRUE(world.StepUntil([this] { return tournament() && tournament()->gameObject().activeSelf(); }, 900));
    world.StepSeconds(0.5);
    tournament()->LookInside();
    ASSERT_TRUE(tournament()->IsTrophyOpen()) << "the completion came inside ShowAd";
    // Read after the trophy opens and before it is collected, so the difference is the trophy's
    // cash alone.
    const int32_t atTrophy = SavingManager::Currency();
    tournament()->AwsomeButton();
    EXPECT_EQ(SavingManager::Currency(), atTrophy + tournament()->cashReward);
    ASSERT_TRUE(world.StepUntil([this] { return OnMainMenu(); }, 900));
}

// Offline the video buttons show nothing (no ad, no popup) and stay for another try.
TEST_F(ResultScreensTest, OfflineTheVideoButtonsShowNothingAndStayForAnotherTry) {
    PlayRound(MiniGame::RozeriZirod, {1, 1}, {2, 1});
    // A video is ready before the connection is cut, so being offline is the one reason left for
    // the button to do nothing.
    VideoReady();
    eng::Device::SetOnline(false);
    auto popupShowing = [] { return MiniGameCommonController::instance->commonUIController->adNotReadyPopUp->isShowing(); };
    results()->CollectDoubleRewardBtnCallBack();
    world.Step(2);
    EXPECT_FALSE(popupShowing());
    EXPECT_FALSE(results()->HasCollected());
    EXPECT_FALSE(results()->IsWaitingForVideo());
    EXPECT_TRUE(results()->doubleRewardButton->interactable);
    EXPECT_EQ(SavingManager::Currency(), kStartCash);
    // The plain collect needs no connection. Because this round also decided the tournament, it
    // leads on to the second screen, where the same offline behaviour is checked.
    results()->CollectRewardBtnCallBack();
    ASSERT_TRUE(world.StepUntil([this] { return tournament() && tournament()->gameObject().activeSelf(); }, 900));
    world.StepSeconds(0.5);
    tournament()->LookInside();
    world.Step(2);
    EXPECT_FALSE(popupShowing());
    EXPECT_FALSE(tournament()->IsTrophyOpen());
    EXPECT_TRUE(tournament()->videoRewardButton->gameObject().activeSelf());
    eng::Device::SetOnline(true);  // back online, the same button opens the trophy
    // Waits for a ready video again before the retry, so that the result does not depend on what
    // became of the earlier one while offline.
    VideoReady();
    tournament()->LookInside();
    ASSERT_TRUE(world.StepUntil([this] { return tournament()->IsTrophyOpen(); }, 600));
}

// The HUD's collection flow pays the tracker's last collection into the round's wallet: the
// count, the skip button, the bursts, whose pieces fly into their chips before the wallet's flag.
TEST_F(ResultScreensTest, TheCollectionFlowPaysTheLastCollectionWithItsBursts) {
    PlayRound(MiniGame::RozeriZirod, {0, 0}, {2, 1});
    CommonUIController* hud = MiniGameCommonController::instance->CommonUIControllerObj();
    CurrencyManager* w = wallet();
    ASSERT_TRUE(w->splashCash && w->splashDiamonds) << "the scene sets both bursts";
    struct Case {
        bool diamonds;
        int32_t cash, gems;
    };
    // The first case records 4 diamonds but asks for cash alone, so those 4 must not be paid. The
    // second pays both, 30 and 3, on top of what the first left.
    for (const Case c : {Case{false, 70, 4}, Case{true, 30, 3}}) {
        SCOPED_TRACE(c.diamonds ? "with diamonds" : "cash only");
        const int32_t cash = SavingManager::Currency(), gems = SavingManager::Diamonds();
        tracker()->ManageRoundRewardsEarned(c.cash, c.gems);
        // Lowered by hand before the flow starts; if it were still up from an earlier collection,
        // the wait below would end at once.
        w->cashRewardAnimCompleted = false;
        hud->CollectionFlow(c.diamonds);
        // The balance is saved before a single step is taken. The count and the bursts only show
        // it, so skipping them cannot lose money.
        EXPECT_EQ(SavingManager::Currency(), cash + c.cash);
        EXPECT_EQ(SavingManager::Diamonds(), gems + (c.diamonds ? c.gems : 0));
        EXPECT_TRUE(w->animationSkipButton->activeSelf());
        EXPECT_EQ(w->splashDiamonds->isEmitting(), c.diamonds);
        world.Step(3);
        // Looks the burst up by name at each call and answers false when the object or its
        // component does not exist, which is what the cash-only case expects of the diamonds.
        const auto flying = [](const char* name) {
            eng::GameObject* burst = eng::GameObject::Find(name);
            return burst && burst->GetComponent<WalletBurst>() && burst->GetComponent<WalletBurst>()->isFlying();
        };
        EXPECT_TRUE(flying("CashBurst"));
        EXPECT_EQ(flying("DiamondBurst"), c.diamonds);
        ASSERT_TRUE(world.StepUntil([w] { return w->CashRewardAnimCompleted(); }, 600));
        // Checked on the very step that raises the flag, so a flag raised while pieces were still
        // in the air would fail.
        EXPECT_FALSE(flying("CashBurst")) << "every coin has landed";
        EXPECT_EQ(w->currencyText->text, std::to_string(cash + c.cash));
        w->DisableSkipper();
    }
}

TEST_F(ResultScreensTest, TheWinnersStarsPopInAfterTheAnnouncementWhileOtherRowsShowTheirsAtOnce) {
    // The player's 9 wins the round, turning one earlier win into two: two lit stars. The second
    // contestant keeps one win and one star.
    PlayRound(MiniGame::DudurEdeZadir, {1, 1, 0, 0}, {9, 3, 2, 1});
    // PlayRound stepped 1 s after opening: the announcement and both stars are done.
    auto* winner = results()->contestants_Arr[0]->GetComponent<ContestentResultUI>();
    auto* other = results()->contestants_Arr[1]->GetComponent<ContestentResultUI>();
    EXPECT_EQ(results()->winTMPro->text, "YOU WIN!");
    EXPECT_EQ(results()->winTMPro->color, results()->blueColor);
    EXPECT_TRUE(winner->shouldAnimateStars);
    EXPECT_TRUE(winner->LitStar(0)->activeSelf());
    EXPECT_TRUE(winner->LitStar(1)->activeSelf());
    EXPECT_FALSE(winner->LitStar(2)->activeSelf());
    EXPECT_TRUE(other->LitStar(0)->activeSelf());
    EXPECT_FALSE(other->LitStar(1)->activeSelf());
    // Only the winner's row is marked for animation; the other has nothing to announce and shows
    // its star straight away.
    EXPECT_FALSE(other->shouldAnimateStars);
    EXPECT_EQ(CountOf("RoundsWon_DudurEdeZadir"), 1);
}

TEST(ResultRowStars, TheWinnersLitStarsWaitAtScaleZeroUntilTheAnnouncementThenPopInOrder) {
    eng::test::TestWorld world;
    // The row stays inactive until its three stars are assigned, because enabling it is what hides
    // them.
    eng::GameObject& row = eng::GameObject::CreateInactive("Row");
    auto& ui = row.AddComponent<ContestentResultUI>();
    eng::GameObject* stars[3];
    for (int i = 0; i < 3; ++i) stars[i] = &eng::GameObject::Create("Star", &row.transform());
    ui.leftStarOnState = stars[0];
    ui.middleStarOnState = stars[1];
    ui.rightStarOnState = stars[2];
    row.SetActive(true);  // enabling hides the lit stars
    EXPECT_FALSE(stars[0]->activeSelf());
    world.Step(1);
    ui.UpdateRoundWins(2, true);
    // A full second without an announcement shows that the stars wait for the call and not for a
    // timer. They are active but have no size, so active alone does not mean visible.
    world.StepSeconds(1.0);
    EXPECT_TRUE(stars[0]->activeSelf());
    EXPECT_TRUE(stars[1]->activeSelf());
    EXPECT_FALSE(stars[2]->activeSelf());
    EXPECT_EQ(stars[0]->transform().localScale(), glm::vec3(0));  // waiting for the announcement
    ui.CanAnimateStars();
    world.StepSeconds(0.15);
    EXPECT_GT(stars[0]->transform().localScale().x, 0.3f);
    EXPECT_EQ(stars[1]->transform().localScale(), glm::vec3(0));  // the second waits its turn (0.2 s)
    // Now 0.3 s after the announcement: the second star started at 0.2 s and has had a tenth of a
    // second to grow. At 0.15 s it was still at zero while the first was well on its way.
    world.StepSeconds(0.15);
    EXPECT_GT(stars[1]->transform().localScale().x, 0.0f);
    world.StepSeconds(1.5);
    EXPECT_NEAR(stars[0]->transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(stars[1]->transform().localScale().x, 1.0f, 1e-3f);
}

TEST_F(ResultScreensTest, AFinishedTournamentLeadsToTheTournamentEndScreenInsteadOfANextRound) {
    // One earlier win and this one make two, which finishes the tournament.
    PlayRound(MiniGame::RozeriZirod, {1, 0}, {2, 1});
    ASSERT_TRUE(tracker()->IsTournamentFinished());
    results()->CollectRewardBtnCallBack();
    ASSERT_TRUE(world.StepUntil([this] { return tournament()->gameObject().activeSelf(); }, 600));
    EXPECT_FALSE(Reloaded());
    EXPECT_FALSE(wallet()->animationSkipButton->activeSelf());  // it would catch the trophy's taps
}

class TournamentScreenTest : public ResultScreensTest {
protected:
    // Plays the deciding round (won or lost) and collects it plainly; steps to the end screen.
    void ToTournamentScreen(bool won, bool withAds = true) {
        // Replaces the real score upload with a list, so a test can check both the value and that
        // it was credited once.
        TournamentStatusMenu::updateUserScore = [this](int score) { credited.push_back(score); };
        // One win each beforehand makes this the deciding round, whichever way it goes.
        PlayRound(MiniGame::RozeriZirod, {1, 1}, won ? std::vector<int>{2, 1} : std::vector<int>{1, 2}, withAds);
        results()->CollectRewardBtnCallBack();
        ASSERT_TRUE(world.StepUntil([this] { return tournament()->gameObject().activeSelf(); }, 600));
        // Noted after the round's cash has been paid, so that later differences contain the
        // trophy's reward alone.
        cashAtScreen = SavingManager::Currency();
        world.StepSeconds(0.5);
    }
    // Plays the video to its end, since the trophy opens on completion and not on the tap. It
    // relies on an ads manager and a non-zero fill rate.
    void OpenTrophy() {
        VideoReady();
        tournament()->LookInside();
        ASSERT_TRUE(world.StepUntil([this] { return tournament()->IsTrophyOpen(); }, 300));
    }
    std::vector<int> credited;
    int32_t cashAtScreen = 0;
};

TEST_F(TournamentScreenTest, AWonTournamentCreditsItsScoreAndOffersCashAndTheFirstWinsDiamonds) {
    ToTournamentScreen(true);
    EXPECT_EQ(tournament()->tournamentStatusText->text, "TOURNAMENT WON!");
    EXPECT_FALSE(tournament()->runnerUpPosition_TMPro->gameObject().activeSelf());
    // Exactly one credit, made by the time the screen is open and not when the trophy is
    // collected.
    ASSERT_EQ(credited.size(), 1u);
    const TournamentEconomy& economy = TournamentEconomy::Get();
    EXPECT_GE(credited[0], economy.tournamentWinScores.front());  // the won-score range, last excluded
    EXPECT_LT(credited[0], economy.tournamentWinScores.back());
    // Five diamonds come with the first tournament ever won, whatever the draw; the fixed 0.5
    // would give none on a later win.
    EXPECT_EQ(tournament()->diamondsReward, 5);
    EXPECT_GE(tournament()->cashReward, economy.tournamentWonCash.front());
    EXPECT_LT(tournament()->cashReward, economy.tournamentWonCash.back());
    EXPECT_EQ(CountOf("GamesWon_RozeriZirod"), 1);
    EXPECT_TRUE(tournament()->videoRewardButton->gameObject().activeSelf());
    EXPECT_FALSE(tournament()->awsomeButton->gameObject().activeSelf());

    OpenTrophy();
    EXPECT_FALSE(tournament()->videoRewardButton->gameObject().activeSelf());
    EXPECT_FALSE(tournament()->noThanksButton->gameObject().activeSelf());  // no declining once open
    EXPECT_TRUE(tournament()->awsomeButton->gameObject().activeSelf());
    EXPECT_EQ(tournament()->cashRewardText->text, std::to_string(tournament()->cashReward));
    EXPECT_EQ(tournament()->diamondRewardText->text, "5");

    tournament()->NoThanks();  // the back key would now collect; declining does nothing
    EXPECT_FALSE(tournament()->HasLeft());
    tournament()->AwsomeButton();
    // Called directly, so the screen must itself remember that it has paid. Cash and diamonds are
    // both compared with a single payment.
    tournament()->AwsomeButton();  // a second tap pays nothing more
    EXPECT_EQ(SavingManager::Currency(), cashAtScreen + tournament()->cashReward);
    EXPECT_EQ(SavingManager::Diamonds(), kStartDiamonds + 5);
    EXPECT_EQ(CountOf("GoldTrophyOpened"), 1);
    // Stored as 1 from now on, which makes each later win depend on the draw.
    EXPECT_EQ(eng::Prefs::GetInt(TournamentStatusMenu::firstEverTournamentWin_PP), 1);
    ASSERT_TRUE(world.StepUntil([this] { return OnMainMenu(); }, 600));
    EXPECT_EQ(SavingManager::TournamentsPlayed(), 1);
}

TEST_F(TournamentScreenTest, LaterWinsOfferDiamondsOnlyOnALuckyDraw) {
    // Marks the first win as already used, so the diamonds are left to the draw.
    eng::Prefs::SetInt(TournamentStatusMenu::firstEverTournamentWin_PP, 1);
    ToTournamentScreen(true);
    EXPECT_EQ(tournament()->diamondsReward, 0);  // the draw gave 0.5, below 0.8
}

TEST_F(TournamentScreenTest, ALostTournamentShowsThePlaceAndOpensToCashAloneInTheMiddle) {
    ToTournamentScreen(false);
    EXPECT_EQ(tournament()->tournamentStatusText->text, "RUNNER UP!");
    EXPECT_TRUE(tournament()->runnerUpPosition_TMPro->gameObject().activeSelf());
    EXPECT_EQ(tournament()->runnerUpPosition_TMPro->text, "2");
    EXPECT_EQ(tournament()->diamondsReward, 0);
    EXPECT_EQ(CountOf("GamesLost_RozeriZirod"), 1);
    OpenTrophy();
    EXPECT_FALSE(tournament()->diamondIcon->activeSelf());
    // With no diamonds to show, the cash icon moves to its centred position; comparing the exact
    // place catches a layout still made for two rewards.
    EXPECT_EQ(tournament()->cashIcon->transform().localPosition(), glm::vec3(-88, -55, 0));
    tournament()->AwsomeButton();
    EXPECT_EQ(SavingManager::Diamonds(), kStartDiamonds);
    EXPECT_EQ(SavingManager::Currency(), cashAtScreen + tournament()->cashReward);
    EXPECT_EQ(CountOf("SilverTrophyOpened"), 1);
    // A lost tournament must not set the key, or the player's first real win would go without its
    // diamonds.
    EXPECT_FALSE(eng::Prefs::HasKey(TournamentStatusMenu::firstEverTournamentWin_PP));
}

TEST_F(TournamentScreenTest, AVideoThatDoesNotCompleteLeavesTheTrophyClosedAndTheBackKeyDeclines) {
    ToTournamentScreen(true);
    VideoReady();
    tournament()->LookInside();
    world.StepSeconds(0.3);
    // The video is closed after 0.3 s of its one second. Unlike on the results screen, nothing is
    // paid in its place, and both buttons stay for another choice.
    kit.CloseFullScreenAd();
    world.StepSeconds(0.2);
    EXPECT_FALSE(tournament()->IsTrophyOpen());
    EXPECT_TRUE(tournament()->videoRewardButton->gameObject().activeSelf());
    EXPECT_TRUE(tournament()->noThanksButton->gameObject().activeSelf());
    // The trophy is still closed, so the back key means declining; once it is open the same key
    // would collect.
    eng::Input::Current().scripted().PressKey(eng::KeyCode::Escape);
    world.Step(1);
    EXPECT_EQ(CountOf("GoldTrophydeclined"), 1);
    ASSERT_TRUE(world.StepUntil([this] { return OnMainMenu(); }, 600));
    EXPECT_EQ(SavingManager::Currency(), cashAtScreen);  // the trophy's reward was not paid
}

TEST_F(TournamentScreenTest, WithoutAReadyVideoTheTrophyStaysClosed) {
    // No video can load, yet the end screen is still reached, because the round's cash is
    // collected without one.
    kit.settings().fillRate = 0.0f;
    ToTournamentScreen(false);
    tournament()->LookInside();
    world.Step(2);
    EXPECT_TRUE(MiniGameCommonController::instance->commonUIController->adNotReadyPopUp->isShowing());
    EXPECT_FALSE(tournament()->IsTrophyOpen());
    EXPECT_FALSE(tournament()->HasLeft());
}

// Runs without the screens' fixture, with a fake menu host and empty in-memory preferences, so the
// player begins at rank 1 with no experience.
TEST(ResultsManagerTest, ACompletedTournamentGrantsItsExperienceOnceOnTheMainMenu) {
    eng::Prefs::UseMemory();
    eng::test::TestWorld world;
    FakeMenuHost menus;
    auto& xp = eng::GameObject::Create("Xp").AddComponent<XpManager>();
    menus.xp = &xp;
    auto& manager = eng::GameObject::Create("Results").AddComponent<ResultsManager>();
    manager.roundWinReward = TournamentEconomy::Get().tournamentXp;  // as the main menu sets it
    // The sums below need one rank gained. With a reward of 150, for example, 100 would go into
    // reaching rank 2 and 50 would remain.
    ASSERT_GT(manager.roundWinReward, 100) << "a finished first tournament leaves rank 1 (100 XP)";
    world.Step(1);
    GameResult::hasCompletedTournament = true;
    manager.CheckToShowResult();
    // The first call lowers the flag as it grants the reward, so the second finds nothing to give.
    // Granting twice would break the exact remainder checked at the end.
    manager.CheckToShowResult();
    EXPECT_FALSE(GameResult::hasCompletedTournament);
    EXPECT_EQ(manager.earnedReward, manager.roundWinReward);
    // The experience is not added at once; 2.5 s of stepping lets it reach the saved rank and
    // remainder before they are read.
    world.StepSeconds(2.5);
    EXPECT_EQ(SavingManager::Rank(), 2);
    EXPECT_EQ(SavingManager::Xp(), manager.roundWinReward - 100);
}

}  // namespace
}  // namespace game
