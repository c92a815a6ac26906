/*
 * Drives the in-house ad kit through simulated time and checks what it offers, what it reports and
 * what it asks the UI to draw. The fixture feeds Tick with steps of a sixtieth of a second, so
 * waits of many seconds cost no real time. A log subscribed to the kit turns notifications into
 * text lines, which the tests compare as ordered lists. Notifications are delivered from Tick, so
 * a test has to pump at least one frame after a call before it reads the log. The last test leaves
 * the fixture and lets a test world tick the shared kit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/ads/AdKit.h"
#include "platform/ads/AdUnit.h"
#include "platform/ads/HouseAdMediation.h"
#include "tools/scenes/TestWorld.h"

using platform::AdError;
using platform::AdFormat;
using platform::AdUnit;
using platform::HouseAdMediation;

namespace {

// Pump counts frames at the same rate of 60 per second, so the two have to change together.
constexpr float kFrame = 1.0f / 60.0f;

// Keeps every notification of the kit as one line, in order.
class NotificationLog {
public:
    // The listeners hold a pointer to this object and are not removed here, so the log has to stay
    // at its address for as long as the kit may notify.
    explicit NotificationLog(HouseAdMediation& kit) {
        kit.onInterstitialReady.AddListener([this] { lines.push_back("interstitial ready"); });
        kit.onInterstitialLoadFailed.AddListener([this](const AdError& e) { lines.push_back("interstitial load failed " + std::string(AdError::CodeName(e.code))); });
        kit.onInterstitialOpened.AddListener([this] { lines.push_back("interstitial opened"); });
        kit.onInterstitialShowFailed.AddListener([this](const AdError& e) { lines.push_back("interstitial show failed " + std::string(AdError::CodeName(e.code))); });
        kit.onInterstitialClosed.AddListener([this] { lines.push_back("interstitial closed"); });
        kit.onRewardedVideoAvailabilityChanged.AddListener([this](bool a) { lines.push_back(a ? "rewarded available" : "rewarded unavailable"); });
        kit.onRewardedVideoOpened.AddListener([this] { lines.push_back("rewarded opened"); });
        kit.onRewardedVideoRewarded.AddListener([this](const std::string& p) { lines.push_back("rewarded " + p); });
        kit.onRewardedVideoShowFailed.AddListener([this](const AdError& e) { lines.push_back("rewarded show failed " + std::string(AdError::CodeName(e.code))); });
        kit.onRewardedVideoClosed.AddListener([this] { lines.push_back("rewarded closed"); });
        kit.onBannerLoaded.AddListener([this] { lines.push_back("banner loaded"); });
        kit.onBannerLoadFailed.AddListener([this](const AdError& e) { lines.push_back("banner load failed " + std::string(AdError::CodeName(e.code))); });
        kit.onBannerClicked.AddListener([this] { lines.push_back("banner clicked"); });
    }
    // Hands over the lines and leaves the list empty, so the next Take sees just what arrived
    // since. This is what splits a test into phases.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
};

// Remembers what the kit asked the UI to draw.
class RecordingPresenter : public platform::AdPresenter {
public:
    // Every view is kept, not just the latest, so a test can replay the whole countdown
    // afterwards.
    void PresentFullScreen(const platform::FullScreenAdView& view) override { screens.push_back(view); }
    void PresentBanner(const platform::BannerView& view) override { banners.push_back(view); }
    std::vector<platform::FullScreenAdView> screens;
    std::vector<platform::BannerView> banners;
};

class HouseAdMediationTest : public ::testing::Test {
protected:
    HouseAdMediationTest() {
        // The check reads the flag through this, so a test can cut the network in mid-run by
        // setting online to false.
        kit.SetNetworkCheck([this] { return online; });
        // These lengths are what the pumped times in the tests are built from: a rewarded video,
        // for example, runs 4 s plus a 1 s end card, so 5.05 s sees it through to its close.
        // Changing one means changing those times.
        kit.settings().loadSeconds = 1.0f;
        kit.settings().retrySeconds = 5.0f;
        kit.settings().interstitialSeconds = 3.0f;
        kit.settings().rewardedSeconds = 4.0f;
        kit.settings().endCardSeconds = 1.0f;
    }
    // Kept out of the constructor so that a test can change settings before Init or call Init with
    // a key of its own.
    void Start() {
        kit.Init("1a2b3c4d", {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
        kit.ShouldTrackNetworkState(true);
    }
    // Rounds to the nearest whole frame: 0.9 s gives 54 ticks, 0.05 s gives 3, and kFrame itself
    // gives exactly 1. Without the added half, a product that falls just under a whole number
    // would lose a frame.
    void Pump(float seconds) {
        int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) kit.Tick(kFrame);
    }
    bool online = true;
    HouseAdMediation kit;
    // Has to come after kit: members are built in the order they are declared, and this
    // initializer subscribes to kit.
    NotificationLog log{kit};
};

}  // namespace

TEST_F(HouseAdMediationTest, AnInterstitialLoadsShowsCountsDownAndClosesItself) {
    Start();
    kit.LoadInterstitial();
    kit.LoadInterstitial();  // one request at a time
    // 54 frames leave the 1 s load unfinished; the 12 frames pumped next bring the total to 66 and
    // carry it past the end.
    Pump(0.9f);
    EXPECT_FALSE(kit.IsInterstitialReady());
    Pump(0.2f);
    EXPECT_TRUE(kit.IsInterstitialReady());
    EXPECT_EQ(kit.interstitialLoadsStarted(), 1);

    RecordingPresenter presenter;
    kit.SetPresenter(&presenter);
    // Drops the lines left from loading, so the check after the show sees just what the show
    // itself causes.
    log.Take();
    kit.ShowInterstitial("DefaultInterstitial");
    EXPECT_TRUE(kit.showingFullScreen());
    EXPECT_TRUE(log.lines.empty()) << "notifications come from Tick, never inside a call";
    EXPECT_FALSE(kit.IsInterstitialReady()) << "the shown ad is spent";
    ASSERT_FALSE(presenter.screens.empty());
    EXPECT_TRUE(presenter.screens.back().visible);
    EXPECT_EQ(presenter.screens.back().format, AdFormat::Interstitial);
    EXPECT_EQ(presenter.screens.back().placement, "DefaultInterstitial");
    EXPECT_EQ(presenter.screens.back().secondsLeft, 3);

    // 3 s of ad and 1 s of end card, with 3 spare frames to absorb the rounding of summed float
    // steps.
    Pump(3.0f + 1.0f + 0.05f);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"interstitial opened", "interstitial closed"}));
    EXPECT_FALSE(kit.showingFullScreen());
    std::vector<int> countdown;
    // The same second may be presented many times, so repeats are folded: 3, 3, 2, 2, 1, 0 becomes
    // 3, 2, 1, 0. Hidden views are skipped, so the closing one adds no number.
    for (auto& v : presenter.screens)
        if (v.visible && (countdown.empty() || countdown.back() != v.secondsLeft)) countdown.push_back(v.secondsLeft);
    EXPECT_EQ(countdown, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_FALSE(presenter.screens.back().visible);
    // The presenter is a local and dies before the fixture's kit, so the kit has to let go of it
    // first.
    kit.SetPresenter(nullptr);
}

TEST_F(HouseAdMediationTest, ARewardedVideoWatchedToTheEndRewardsBeforeItClosesAndOneClosedEarlyDoesNot) {
    Start();
    // Nothing asks for this load: after Init the kit fetches rewarded videos by itself.
    Pump(1.1f);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"rewarded available"});

    kit.ShowRewardedVideo("ResultScreenRewardedVideo");
    Pump(4.0f + 1.0f + 0.05f);
    // The order matters as much as the content: opening spends the video, so it turns unavailable
    // straight away, and the reward arrives before the close, carrying the placement passed to the
    // show call.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"rewarded opened", "rewarded unavailable",
                                                    "rewarded ResultScreenRewardedVideo", "rewarded closed"}));

    Pump(1.1f);  // a new video loads after the close
    EXPECT_TRUE(kit.IsRewardedVideoAvailable());
    log.Take();
    kit.ShowRewardedVideo("OutfitRewardedVideo");
    // 234 frames of a 4 s video stop just short of its end, so closing now gives no reward.
    Pump(3.9f);
    kit.CloseFullScreenAd();
    EXPECT_FALSE(kit.showingFullScreen());
    // Shorter than the 1 s load, so the next video cannot become available yet and add a line to
    // the list.
    Pump(0.5f);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"rewarded opened", "rewarded unavailable", "rewarded closed"}));
}

TEST_F(HouseAdMediationTest, FailedLoadsAreRetriedByTheKitAndFailedShowsPutNothingOnScreen) {
    // Rates of 0 and 1 make each outcome certain. With no fill the load ends in NoFill; with full
    // fill and certain load failure, set further down, it ends in LoadFailed.
    kit.settings().fillRate = 0.0f;
    Start();
    kit.LoadInterstitial();
    Pump(1.1f);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"interstitial load failed NoFill"});
    kit.settings().fillRate = 1.0f;
    kit.settings().loadFailureRate = 1.0f;
    // 5 s until the retry, 1 s for the load and a little slack. The test makes no second load
    // call, so the count of 2 below comes from the kit's own retry.
    Pump(5.0f + 1.1f);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"interstitial load failed LoadFailed"});
    EXPECT_EQ(kit.interstitialLoadsStarted(), 2);

    kit.settings().loadFailureRate = 0.0f;
    Pump(5.0f + 1.1f);
    EXPECT_TRUE(kit.IsInterstitialReady());
    kit.settings().showFailureRate = 1.0f;
    kit.ShowInterstitial("DefaultInterstitial");
    kit.ShowRewardedVideo("ResultScreenRewardedVideo");
    EXPECT_FALSE(kit.showingFullScreen());
    Pump(kFrame);
    auto lines = log.Take();
    // Searched for, not compared as a whole list, because the successful loads since the last Take
    // have left lines here too.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "interstitial show failed ShowFailed"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "rewarded show failed ShowFailed"), lines.end());

    // The failed show has spent the ad. Readiness is checked ahead of the failure rate, which is
    // still 1, so the reason is now NotReady.
    kit.ShowInterstitial("DefaultInterstitial");
    Pump(kFrame);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"interstitial show failed NotReady"});
}

TEST_F(HouseAdMediationTest, OfflineNothingIsOfferedOrShownAndLoadsFailUntilTheNetworkReturns) {
    Start();
    kit.LoadInterstitial();
    Pump(1.1f);
    ASSERT_TRUE(kit.IsInterstitialReady());
    ASSERT_TRUE(kit.IsRewardedVideoAvailable());
    log.Take();

    online = false;
    // No Tick has run since the flag changed: availability is worked out at the moment of asking,
    // network included.
    EXPECT_FALSE(kit.IsInterstitialReady());
    EXPECT_FALSE(kit.IsRewardedVideoAvailable());
    kit.ShowInterstitial("DefaultInterstitial");
    kit.ShowRewardedVideo("OutfitRewardedVideo");
    EXPECT_FALSE(kit.showingFullScreen());
    Pump(kFrame);
    // The two failures were caused by the calls above, before the Tick that notices the lost
    // availability, so they come first.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"interstitial show failed NoNetwork", "rewarded show failed NoNetwork",
                                                    "rewarded unavailable"}));
    online = true;
    EXPECT_TRUE(kit.IsInterstitialReady()) << "a loaded ad waits out the offline spell";

    // A second kit is needed because the fixture's already holds a loaded ad. Its settings are
    // left alone, so the 70 frames, about 1.17 s, have to outlast the default load.
    HouseAdMediation fresh;
    fresh.SetNetworkCheck([] { return false; });
    NotificationLog freshLog(fresh);
    fresh.Init("00ff00ff", {AdUnit::Interstitial});
    fresh.LoadInterstitial();
    for (int i = 0; i < 70; ++i) fresh.Tick(kFrame);
    EXPECT_EQ(freshLog.Take(), std::vector<std::string>{"interstitial load failed NoNetwork"});
}

TEST_F(HouseAdMediationTest, AnInvalidKeyLeavesTheKitOffAndEveryRequestFails) {
    // Has to exist before Init, or the error logged there would be missed.
    eng::LogCapture capture;
    kit.Init("ABCDEF12", {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
    EXPECT_FALSE(kit.initialized());
    EXPECT_TRUE(capture.Contains("invalid application key", eng::LogLevel::Error));
    kit.LoadInterstitial();
    kit.LoadBanner(platform::BannerSize::Banner, platform::BannerPosition::Bottom, "DefaultBanner");
    Pump(2.0f);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"interstitial load failed NotInitialized",
                                                    "banner load failed NotInitialized"}));
    EXPECT_FALSE(kit.IsRewardedVideoAvailable());
    // A valid key is eight lower-case hex digits. The list tries seven digits, nine digits and a
    // stray g before the one that passes; the capitals given to Init above are refused as well.
    for (const char* key : {"1a2b3c4", "1a2b3c4d5", "1a2b3c4g", "1a2b3c4d"})
        EXPECT_EQ(HouseAdMediation::IsValidAppKey(key), std::string(key) == "1a2b3c4d") << key;
}

TEST_F(HouseAdMediationTest, WhilePausedTheCountdownAndLoadsStandStill) {
    Start();
    Pump(1.1f);
    kit.ShowRewardedVideo("TournamentScreenRewardedVideo");
    Pump(1.0f);
    kit.OnApplicationPause(true);
    // Far more than the 4 s video and its end card need, so a countdown that ignored the pause
    // would have closed the ad by now.
    Pump(10.0f);
    EXPECT_TRUE(kit.showingFullScreen());
    EXPECT_EQ(kit.fullScreenView().secondsLeft, 3);
    kit.OnApplicationPause(false);
    // With the 1 s played before the pause this makes 4.05 s: past the end of the video, but
    // before the end card runs out at 5 s and the view closes.
    Pump(3.05f);
    EXPECT_TRUE(kit.fullScreenView().watchedToEnd);
}

TEST_F(HouseAdMediationTest, TheBannerShowsWhenLoadedAndHidesAndComesBack) {
    RecordingPresenter presenter;
    kit.SetPresenter(&presenter);
    Start();
    kit.settings().bannerLoadSeconds = 0.5f;
    kit.LoadBanner(platform::BannerSize::Banner, platform::BannerPosition::Bottom, "DefaultBanner");
    Pump(0.6f);
    EXPECT_TRUE(kit.bannerView().visible);
    EXPECT_EQ(kit.bannerView().placement, "DefaultBanner");
    ASSERT_FALSE(presenter.banners.empty());
    EXPECT_TRUE(presenter.banners.back().visible);
    kit.ClickBanner();
    Pump(kFrame);
    auto lines = log.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "banner loaded"), lines.end());
    EXPECT_EQ(lines.back(), "banner clicked");

    // Hiding keeps the loaded banner, so DisplayBanner brings it back without a load, while
    // DestroyBanner drops it. The presenter is told inside each call, unlike the listeners, which
    // wait for Tick.
    kit.HideBanner();
    EXPECT_FALSE(presenter.banners.back().visible);
    kit.DisplayBanner();
    EXPECT_TRUE(presenter.banners.back().visible);
    kit.DestroyBanner();
    EXPECT_FALSE(presenter.banners.back().visible);
    EXPECT_FALSE(kit.bannerLoaded());
    kit.DisplayBanner();
    EXPECT_FALSE(kit.bannerView().visible) << "a destroyed banner must be loaded again";
    kit.SetPresenter(nullptr);
}

TEST(HouseAdService, TicksTheKitOnRealTimeEvenWhenGameTimeStandsStill) {
    eng::test::TestWorld world;
    HouseAdMediation& kit = platform::AdKit::House();
    kit.SetNetworkCheck([] { return true; });
    kit.settings().loadSeconds = 0.5f;
    kit.Init("deadbeef", {AdUnit::RewardedVideo});
    // With game time stopped, just unscaled time can finish the load, and 40 steps have to add up
    // to more than its 0.5 s.
    eng::Time::timeScale = 0.0f;
    world.Step(40);
    // The scale is shared by the whole process, so it is put back before the checks.
    eng::Time::timeScale = 1.0f;
    EXPECT_TRUE(kit.IsRewardedVideoAvailable());
    // Compares addresses through the base type: Current has to return this very kit, not another
    // one set up alike.
    EXPECT_EQ(&platform::AdKit::Current(), static_cast<platform::AdMediation*>(&kit));
}
