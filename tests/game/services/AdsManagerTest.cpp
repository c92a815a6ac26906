// The ads manager over the house ad kit, in a headless world.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefStore.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/AudioSetup.h"
#include "platform/ads/AdKit.h"
#include "platform/ads/AdUnit.h"
#include "platform/ads/HouseAdMediation.h"
#include "platform/analytics/RecordingAnalytics.h"
#include "tools/scenes/TestWorld.h"

namespace game {
namespace {

using platform::AdUnit;

// Notes the mute calls in the shared call log.
class RecordingAudio : public AdAudio {
public:
    // The log is held by reference, so it has to outlive this object. The fixture's calls does,
    // because it is declared before the world whose manager owns the audio.
    explicit RecordingAudio(std::vector<std::string>& log) : log_(log) {}
    void ExactMute() override { log_.push_back("ExactMute"); }
    void ExactUnmute() override { log_.push_back("ExactUnmute"); }

private:
    std::vector<std::string>& log_;
};

// Holds one kit, one analytics recorder and one call log per test. Mute calls and completions land
// in the same vector, so a test can check their order against each other as well as their
// presence. The members are built before the constructor body runs, so the world already exists
// when that body creates its first object.
class AdsManagerTest : public ::testing::Test {
protected:
    AdsManagerTest() {
        eng::Device::ResetToDefaults();
        eng::Prefs::UseMemory();
        // The steps in the tests are cut to these lengths. An interstitial with its end card takes
        // 2.0 + 0.5 = 2.5 s and a rewarded video 3.0 + 0.5 = 3.5 s, so stepping 2.6 s or 3.6 s
        // just passes the end. Changing a value here means checking those steps again.
        kit.settings().loadSeconds = 0.5f;
        kit.settings().bannerLoadSeconds = 0.25f;
        kit.settings().interstitialSeconds = 2.0f;
        kit.settings().rewardedSeconds = 3.0f;
        kit.settings().endCardSeconds = 0.5f;
        eng::GameObject& object = eng::GameObject::Create("AnalyticsManager");
        AnalyticsManager& analyticsManager = object.AddComponent<AnalyticsManager>();
        // One recorder serves as both back ends. It keeps engine events and service events in
        // separate lists, so the tests can still look at either side.
        analyticsManager.engineAnalytics = analytics;
        analyticsManager.analyticsService = analytics;
    }
    ~AdsManagerTest() override {
        eng::Device::ResetToDefaults();
        // This hook is static and gets set when an ads manager starts, so it is cleared here to
        // keep one test's manager from being asked in the next.
        AudioManager::isMarketing = nullptr;
    }

    // An ads manager as the start-up scene makes it; its completions and mute calls go to calls.
    AdsManager& MakeAds(bool marketing = false, bool recordAudio = true) {
        // Created inactive so that the marketing flag, the audio and the listeners are in place
        // before SetActive starts the manager. On an active object the component would start
        // inside AddComponent, before any of them were set.
        eng::GameObject& object = eng::GameObject::CreateInactive("AdsManager");
        AdsManager& ads = object.AddComponent<AdsManager>();
        ads.isMarketing = marketing;
        if (recordAudio) ads.audio = std::make_unique<RecordingAudio>(calls);
        ads.AdCompleted.AddListener([this](bool ok) { calls.push_back(ok ? "AdCompleted(true)" : "AdCompleted(false)"); });
        ads.InterstitialAdCompleted.AddListener(
            [this](bool ok) { calls.push_back(ok ? "InterstitialAdCompleted(true)" : "InterstitialAdCompleted(false)"); });
        object.SetActive(true);
        return ads;
    }
    // A started manager with both ad kinds loaded.
    AdsManager& ReadyAds() {
        AdsManager& ads = MakeAds();
        // 0.6 s is just past the 0.5 s load time, so both full-screen kinds are ready and a later
        // refusal cannot be blamed on loading.
        world.StepSeconds(0.6);
        EXPECT_TRUE(ads.IsAdLoaded(AdUnit::Interstitial));
        EXPECT_TRUE(ads.IsAdLoaded(AdUnit::RewardedVideo));
        return ads;
    }
    // Returns the log and empties it, so the next expectation sees just what happened since this
    // call.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;  // before the world: its teardown still runs OnDestroy
    std::shared_ptr<platform::RecordingAnalytics> analytics = std::make_shared<platform::RecordingAnalytics>();
    eng::test::TestWorld world;
    platform::HouseAdMediation& kit = platform::AdKit::House();
};

TEST_F(AdsManagerTest, StartsTheKitRequestsAnInterstitialAndShowsTheBottomBanner) {
    kit.SetConsent(true);  // whatever the kit held, the manager's consent (off) is passed at start
    AdsManager& ads = MakeAds();
    // No step has run yet: the checks down to the first StepSeconds show what activation alone has
    // done, including the first interstitial request.
    EXPECT_EQ(AdsManager::instance.get(), &ads);
    EXPECT_EQ(ads.lastAdPlacement, AdPlacement::None);
    EXPECT_TRUE(kit.initialized());
    EXPECT_EQ(kit.appKey(), ads.GetAppKey());
    EXPECT_FALSE(kit.consent());
    EXPECT_TRUE(kit.tracksNetworkState());
    EXPECT_EQ(kit.interstitialLoadsStarted(), 1);
    EXPECT_TRUE(ads.IsAdLoaded(AdUnit::Banner)) << "any other kind reads as loaded";

    // 0.4 s outlasts the 0.25 s banner load, after which the banner has to appear without any call
    // from the test.
    world.StepSeconds(0.4);
    EXPECT_TRUE(kit.bannerView().visible);
    EXPECT_EQ(kit.bannerView().placement, "DefaultBanner");
    EXPECT_EQ(kit.bannerView().position, platform::BannerPosition::Bottom);
    EXPECT_EQ(kit.bannerView().size, platform::BannerSize::Banner);

    ads.SetConsent(true);
    EXPECT_TRUE(ads.adsConsent);
    EXPECT_TRUE(kit.consent());
    world.engine().SetApplicationPaused(true);
    EXPECT_TRUE(kit.paused());
    world.engine().SetApplicationPaused(false);
    EXPECT_FALSE(kit.paused());

    ads.HideBanner();
    EXPECT_FALSE(kit.bannerView().visible);
    // Hiding also drops the loaded banner, so showing one again would need a new load.
    EXPECT_FALSE(kit.bannerLoaded());
}

TEST_F(AdsManagerTest, WithoutANetworkNothingIsShownAndNoEventIsRaised) {
    // Both ads are loaded before the network goes away, so the lack of a connection is the one
    // reason left for ShowAd to refuse.
    AdsManager& ads = ReadyAds();
    eng::Device::SetOnline(false);
    EXPECT_FALSE(ads.ShowAd(AdUnit::RewardedVideo, AdPlacement::ResultScreenRewardedVideo));
    EXPECT_FALSE(ads.ShowAd(AdUnit::Interstitial, AdPlacement::DefaultInterstitial));
    // 5 s is longer than either ad would take, so a completion arriving late would show up in
    // calls. The last placement must also stay None, as a refused request does not count as a
    // placement.
    world.StepSeconds(5.0);
    EXPECT_FALSE(kit.showingFullScreen());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(analytics->names().empty());
    EXPECT_EQ(ads.lastAdPlacement, AdPlacement::None);
}

TEST_F(AdsManagerTest, MarketingModeCompletesAtOnceWithoutShowingAndNeverAsksForABanner) {
    AdsManager& ads = MakeAds(/*marketing=*/true);
    EXPECT_TRUE(AdsManager::IsMarketing());
    // Asserted before the call below, so the test stops here if the hook was not set instead of
    // calling an empty one.
    ASSERT_TRUE(AudioManager::isMarketing);
    EXPECT_TRUE(AudioManager::isMarketing());

    // Every ad counts as ready at once (the screens ask before they show), even before the kit loaded one.
    EXPECT_TRUE(ads.IsAdLoaded(AdUnit::RewardedVideo));
    EXPECT_TRUE(ads.IsAdLoaded(AdUnit::Interstitial));
    EXPECT_TRUE(ads.ShowAd(AdUnit::RewardedVideo, AdPlacement::OutfitRewardedVideo));
    EXPECT_TRUE(ads.ShowAd(AdUnit::Interstitial, AdPlacement::DefaultInterstitial));
    // Nothing steps between the two ShowAd calls and this check, so the completions must be raised
    // inside ShowAd itself. Listeners therefore have to be attached before asking for an ad.
    EXPECT_EQ(Take(), (std::vector<std::string>{"AdCompleted(true)", "InterstitialAdCompleted(true)"}));
    // Long enough for the 0.25 s banner load, so a banner that had been requested would be visible
    // by now.
    world.StepSeconds(2.0);
    EXPECT_FALSE(kit.showingFullScreen());
    EXPECT_FALSE(kit.bannerView().visible);
    EXPECT_TRUE(calls.empty()) << "no mute, nothing after";
    EXPECT_TRUE(analytics->names().empty());
}

TEST_F(AdsManagerTest, ARewardedVideoMutesLogsItsPlacementAndPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        AdPlacement placement;
        const char* event;
    };
    AdsManager& ads = ReadyAds();
    for (Case c : {Case{AdPlacement::ResultScreenRewardedVideo, "RewardedVideoResultScreen"},
                   Case{AdPlacement::TournamentScreenRewardedVideo, "RewardedVideoTournamentScreen"},
                   Case{AdPlacement::OutfitRewardedVideo, "RewardedVideoOutfitScreen"}}) {
        // Cleared for each case so that names() holds the single event of this placement and index
        // 0 below is that event.
        analytics->Clear();
        // The same manager is used for all three cases, so from the second one on this waits for
        // the video that replaces the one just watched.
        ASSERT_TRUE(world.StepUntil([&] { return ads.IsAdLoaded(AdUnit::RewardedVideo); }, 120));
        ASSERT_TRUE(ads.ShowAd(AdUnit::RewardedVideo, c.placement));
        EXPECT_EQ(ads.lastAdPlacement, c.placement);
        EXPECT_EQ(analytics->names(), std::vector<std::string>{c.event});
        EXPECT_TRUE(analytics->serviceEvents()[0].parameters.empty());
        EXPECT_EQ(kit.fullScreenView().placement, AdPlacementName(c.placement));
        // 2.0 s is inside the 3.0 s video, so only the mute may have happened. The next 1.6 s
        // bring the total to 3.6 s, past the video and its end card at 3.5 s, and the sound must
        // come back before the completion is raised.
        world.StepSeconds(2.0);
        EXPECT_EQ(Take(), std::vector<std::string>{"ExactMute"}) << "muted while it plays";
        world.StepSeconds(1.6);
        EXPECT_EQ(Take(), (std::vector<std::string>{"ExactUnmute", "AdCompleted(true)"}));
        EXPECT_TRUE(ads.rewardedVideoSuccess);
    }
}

TEST_F(AdsManagerTest, ARewardedVideoClosedEarlyOrFailingToShowCompletesWithFalseAndRestoresTheSound) {
    AdsManager& ads = ReadyAds();
    ASSERT_TRUE(ads.ShowAd(AdUnit::RewardedVideo, AdPlacement::ResultScreenRewardedVideo));
    // 0.1 s short of the 3.0 s video, so closing here must not pay. The step afterwards gives the
    // manager a frame to deliver the close.
    world.StepSeconds(2.9);
    kit.CloseFullScreenAd();
    world.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"ExactMute", "ExactUnmute", "AdCompleted(false)"}));
    EXPECT_FALSE(ads.rewardedVideoSuccess);

    ASSERT_TRUE(world.StepUntil([&] { return ads.IsAdLoaded(AdUnit::RewardedVideo); }, 120));
    // Makes the show itself fail. ShowAd still returns true because a video was ready, and the
    // failure reaches the listeners on the next step, after a mute that has to be undone.
    kit.settings().showFailureRate = 1.0f;
    ASSERT_TRUE(ads.ShowAd(AdUnit::RewardedVideo, AdPlacement::TournamentScreenRewardedVideo));
    world.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"ExactMute", "ExactUnmute", "AdCompleted(false)"}));
    EXPECT_FALSE(ads.adOnScreen());
}

TEST_F(AdsManagerTest, EveryInterstitialCloseRestoresTheSoundCompletesAndRequestsTheNextOne) {
    AdsManager& ads = ReadyAds();
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(world.StepUntil([&] { return ads.IsAdLoaded(AdUnit::Interstitial); }, 120)) << round;
        // Read once an ad is loaded and before it is shown, so the check for requests + 1 counts
        // exactly the request caused by this close. The second round then proves that the
        // requested ad can be shown too.
        int requests = kit.interstitialLoadsStarted();
        ASSERT_TRUE(ads.ShowAd(AdUnit::Interstitial, AdPlacement::DefaultInterstitial));
        EXPECT_EQ(kit.fullScreenView().placement, "DefaultInterstitial");
        world.StepSeconds(1.0);
        EXPECT_EQ(Take(), std::vector<std::string>{"ExactMute"});
        world.StepSeconds(1.6);
        EXPECT_EQ(Take(), (std::vector<std::string>{"ExactUnmute", "InterstitialAdCompleted(true)"}));
        EXPECT_EQ(kit.interstitialLoadsStarted(), requests + 1) << round;
    }
    EXPECT_TRUE(analytics->names().empty()) << "interstitials log nothing here";
}

TEST_F(AdsManagerTest, AnInterstitialThatCannotBeShownLetsTheFlowGoOn) {
    AdsManager& ads = ReadyAds();
    kit.settings().showFailureRate = 1.0f;
    int requests = kit.interstitialLoadsStarted();
    ASSERT_TRUE(ads.ShowAd(AdUnit::Interstitial, AdPlacement::DefaultInterstitial));
    world.Step();
    // Unlike a rewarded video, an interstitial that fails to show still completes with true: there
    // is no reward to withhold, and whoever waits for it must be able to continue.
    EXPECT_EQ(Take(), (std::vector<std::string>{"ExactMute", "ExactUnmute", "InterstitialAdCompleted(true)"}));
    EXPECT_EQ(kit.interstitialLoadsStarted(), requests + 1);

    // Asked for with none ready: the caller is told nothing will come.
    EXPECT_FALSE(ads.IsAdLoaded(AdUnit::Interstitial));
    // The replacement was requested a moment ago and needs 0.5 s to load. A false result comes
    // with no completion event, so the caller has to carry on by itself.
    EXPECT_FALSE(ads.ShowAd(AdUnit::Interstitial, AdPlacement::DefaultInterstitial));
    world.Step();
    EXPECT_TRUE(calls.empty());
}

TEST_F(AdsManagerTest, ASecondManagerSwitchesItselfOff) {
    AdsManager& first = ReadyAds();
    eng::GameObject& object = eng::GameObject::Create("AdsManager (2)");
    // The object is active, so the component starts inside AddComponent and the duplicate checks
    // below need no step.
    AdsManager& second = object.AddComponent<AdsManager>();
    EXPECT_TRUE(second.isDuplicate());
    EXPECT_FALSE(second.enabled());
    EXPECT_EQ(AdsManager::instance.get(), &first);
    EXPECT_EQ(kit.interstitialLoadsStarted(), 1) << "the kit is not started twice";
    EXPECT_FALSE(second.ShowAd(AdUnit::RewardedVideo, AdPlacement::OutfitRewardedVideo));
    EXPECT_FALSE(kit.showingFullScreen());

    // Destroying the duplicate must leave the first manager as the instance and still connected to
    // the kit, which the interstitial shown afterwards confirms.
    eng::Destroy(object);
    world.Step();
    EXPECT_EQ(AdsManager::instance.get(), &first);
    ASSERT_TRUE(first.ShowAd(AdUnit::Interstitial, AdPlacement::DefaultInterstitial));
    world.StepSeconds(2.6);
    EXPECT_EQ(Take(), (std::vector<std::string>{"ExactMute", "ExactUnmute", "InterstitialAdCompleted(true)"}));
}

TEST_F(AdsManagerTest, TheGameIsSilentWhileAnAdPlaysAndKeepsThePlayersMuteAfterwards) {
    // Runs with the player's sound on (0) and muted (1). The second pass is the one that catches a
    // manager that simply unmutes after an ad.
    for (int stored : {0, 1}) {
        // Stored before the audio manager is activated, so that it starts up with this setting.
        eng::Prefs::SetInt("Mute", stored);
        eng::GameObject& audioObject = eng::GameObject::CreateInactive("AudioManager");
        AudioManager& audio = audioObject.AddComponent<AudioManager>();
        AudioSetup::BuildMixer(audio);
        audioObject.SetActive(true);
        ASSERT_EQ(AudioManager::instance.get(), &audio);
        EXPECT_EQ(audio.IsMute(), stored == 1);

        // Without the recorder the mute calls reach the real AudioManager, and calls then holds
        // completions alone.
        AdsManager& ads = MakeAds(false, /*recordAudio=*/false);
        ASSERT_TRUE(world.StepUntil([&] { return ads.IsAdLoaded(AdUnit::Interstitial); }, 120));
        ASSERT_TRUE(ads.ShowAd(AdUnit::Interstitial, AdPlacement::DefaultInterstitial));
        world.StepSeconds(1.0);
        EXPECT_TRUE(audio.IsMute()) << "Mute=" << stored;
        world.StepSeconds(1.6);
        EXPECT_EQ(Take(), std::vector<std::string>{"InterstitialAdCompleted(true)"});
        EXPECT_EQ(audio.IsMute(), stored == 1) << "Mute=" << stored;

        // Both managers are removed and a step is run before the next pass; otherwise the new ones
        // would find an instance in place and count as duplicates.
        eng::Destroy(audioObject);
        eng::Destroy(ads.gameObject());
        world.Step();
    }
}

}  // namespace
}  // namespace game
