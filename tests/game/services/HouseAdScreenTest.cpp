// The house ads on screen: the card and its countdown follow the kit, the close button and the
// banner take taps through the event system.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AdsManager.h"
#include "game/services/HouseAdArt.h"
#include "game/services/HouseAdScreen.h"
#include "platform/ads/AdKit.h"
#include "platform/ads/AdUnit.h"
#include "platform/ads/HouseAdMediation.h"
#include "tools/scenes/TestWorld.h"

namespace game {
namespace {

using platform::AdUnit;

// Puts the ad manager, the house ad kit and the ad screen together in one test world and plays ads
// at shortened lengths. A test starts an ad through the manager, steps time and reads what the
// screen shows; taps go to the event system at a button's place on screen. The manager's two
// completion events are written as strings into one shared list, so a test can compare which came,
// how often and in what order. The kit settings must be in place before the world is stepped, and
// a test may lengthen them before it shows an ad.
class HouseAdScreenTest : public ::testing::Test {
protected:
    HouseAdScreenTest() {
        eng::Screen::SetSize(1080, 1920);
        eng::Device::ResetToDefaults();
        kit.settings().loadSeconds = 0.5f;
        kit.settings().interstitialSeconds = 3.0f;
        kit.settings().rewardedSeconds = 4.0f;
        kit.settings().endCardSeconds = 0.5f;
        screen = &eng::GameObject::Create("HouseAdScreen").AddComponent<HouseAdScreen>();
        ads = &eng::GameObject::Create("AdsManager").AddComponent<AdsManager>();
        // This event carries its flag into the list, since a rewarded video can end with or
        // without the reward; the interstitial's flag is dropped.
        ads->AdCompleted.AddListener([this](bool ok) { completions.push_back(ok ? "AdCompleted(true)" : "AdCompleted(false)"); });
        ads->InterstitialAdCompleted.AddListener([this](bool) { completions.push_back("InterstitialAdCompleted"); });
        // 0.6 s is longer than the 0.5 s load time set above, so the first ads are ready when a
        // test calls ShowAd.
        world.StepSeconds(0.6);
    }
    // Taps the middle of a button as a finger would.
    void Tap(eng::Button& button) {
        // Brings the layout up to date first, so that the corners read next are where the button
        // is now and not where it was before the last change.
        eng::Canvas::ForceUpdateCanvases();
        glm::vec3 corners[4];
        eng::RectTransform::Of(button.gameObject()).GetWorldCorners(corners);
        // Corners 0 and 2 lie opposite each other, so their average is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        events.Tap({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
    }

    std::vector<std::string> completions;  // before the world: its teardown still runs OnDestroy
    eng::test::TestWorld world;
    platform::HouseAdMediation& kit = platform::AdKit::House();
    // Taken from the world, so it must be declared after it: members are initialised in the order
    // of their declaration.
    eng::EventSystem& events = world.engine().Service<eng::EventSystem>();
    HouseAdScreen* screen = nullptr;
    AdsManager* ads = nullptr;
};

TEST_F(HouseAdScreenTest, TheCardShowsTheMiniGameAndCountsDownUntilTheAdEnds) {
    EXPECT_EQ(kit.presenter(), screen);
    EXPECT_TRUE(screen->bannerShown());
    EXPECT_FALSE(screen->fullScreenShown());

    ASSERT_TRUE(ads->ShowAd(AdUnit::Interstitial, AdPlacement::DefaultInterstitial));
    EXPECT_TRUE(screen->fullScreenShown());
    EXPECT_EQ(screen->titleText(), HouseAdScreen::CreativeTitle(kit.fullScreenView().creative));
    EXPECT_EQ(screen->countdownText(), "3");
    world.StepSeconds(1.5);
    // 1.5 of the 3 seconds are left and the text rounds them up to 2, while the bar is half full.
    EXPECT_EQ(screen->countdownText(), "2");
    EXPECT_NEAR(screen->progressFill(), 0.5f, 0.05f);
    world.StepSeconds(1.6);
    // 3.1 s in, the ad has run out but its 0.5 s end card still stands, so the text reads 0. By
    // 3.6 s the card is gone.
    EXPECT_EQ(screen->countdownText(), "0");
    world.StepSeconds(0.5);
    EXPECT_FALSE(screen->fullScreenShown());
    EXPECT_EQ(completions, std::vector<std::string>{"InterstitialAdCompleted"});

    ads->HideBanner();
    EXPECT_FALSE(screen->bannerShown());
}

TEST_F(HouseAdScreenTest, AnInterstitialsCloseButtonShowsOnlyAfterItsDelay) {
    // Long enough that the ad cannot run out within the 2.5 s or so of this test, so it is the tap
    // that closes it.
    kit.settings().interstitialSeconds = 5.0f;
    kit.settings().interstitialCloseDelaySeconds = 2.0f;
    ASSERT_TRUE(ads->ShowAd(AdUnit::Interstitial, AdPlacement::DefaultInterstitial));
    world.StepSeconds(1.0);
    EXPECT_FALSE(screen->closeButtonShown());
    EXPECT_FALSE(kit.CloseFullScreenAd());  // the kit holds to the delay too
    world.Step();
    EXPECT_TRUE(screen->fullScreenShown());
    // Brings the time to just over 2.1 s, past the delay of 2 s.
    world.StepSeconds(1.1);
    ASSERT_TRUE(screen->closeButtonShown());
    world.StepSeconds(0.4);  // its pop-in is over
    Tap(*screen->closeButton());
    EXPECT_FALSE(screen->fullScreenShown());
    world.Step();
    EXPECT_EQ(completions, std::vector<std::string>{"InterstitialAdCompleted"});
}

TEST_F(HouseAdScreenTest, ClosingARewardedVideoEarlyAsksFirstAndThenEarnsNothing) {
    ASSERT_TRUE(ads->ShowAd(AdUnit::RewardedVideo, AdPlacement::OutfitRewardedVideo));
    world.StepSeconds(1.0);
    EXPECT_EQ(screen->statusText(), "Watch to the end to earn your reward");
    ASSERT_TRUE(screen->closeButtonShown());  // a rewarded video may be left at any time
    Tap(*screen->closeButton());
    ASSERT_TRUE(screen->leavePromptShown());
    EXPECT_TRUE(screen->fullScreenShown());
    // The video stands still while the player decides.
    const float progress = screen->progressFill();
    // Longer than the whole 4 s video: were it still running, it would end here and a completion
    // would be in the list.
    world.StepSeconds(5.0);
    EXPECT_FLOAT_EQ(screen->progressFill(), progress);
    EXPECT_TRUE(completions.empty());
    Tap(*screen->keepWatchingButton());
    EXPECT_FALSE(screen->leavePromptShown());
    world.StepSeconds(1.0);
    EXPECT_GT(screen->progressFill(), progress);

    Tap(*screen->closeButton());
    ASSERT_TRUE(screen->leavePromptShown());
    Tap(*screen->leaveButton());
    EXPECT_FALSE(screen->fullScreenShown());
    world.Step();
    EXPECT_EQ(completions, std::vector<std::string>{"AdCompleted(false)"});

    // Watched to the end, the close button collects the reward.
    ASSERT_TRUE(world.StepUntil([&] { return ads->IsAdLoaded(AdUnit::RewardedVideo); }, 120));
    // Keeps the finished ad on screen, so that it is the tap and not the end card's timeout that
    // closes it.
    kit.settings().endCardSeconds = 30.0f;
    ASSERT_TRUE(ads->ShowAd(AdUnit::RewardedVideo, AdPlacement::OutfitRewardedVideo));
    world.StepSeconds(4.1);
    EXPECT_NE(screen->statusText().find("Reward earned!"), std::string::npos);
    Tap(*screen->closeButton());  // no question once the reward is earned
    EXPECT_FALSE(screen->leavePromptShown());
    world.Step();
    EXPECT_EQ(completions, (std::vector<std::string>{"AdCompleted(false)", "AdCompleted(true)"}));
}

// Each placement has its own picture, in a rounded frame: the corners are see-through (the card
// shows there) and the inside is solid.
TEST(HouseAdArt, EveryPictureIsItsOwnAndHasRoundCorners) {
    const glm::vec2 size{300, 320};
    std::vector<std::vector<uint8_t>> pictures;
    for (int creative = 0; creative < HouseAdArt::kCreatives; ++creative) {
        for (bool rewarded : {false, true}) {
            SCOPED_TRACE(std::to_string(creative) + (rewarded ? " rewarded" : " interstitial"));
            const eng::art::ArtImage img = rewarded ? HouseAdArt::Reward(creative, size, 40) : HouseAdArt::Scene(creative, size, 40);
            ASSERT_EQ(img.width(), 300);
            ASSERT_EQ(img.height(), 320);
            for (glm::ivec2 corner : {glm::ivec2{1, 1}, glm::ivec2{298, 1}, glm::ivec2{1, 318}, glm::ivec2{298, 318}})
                EXPECT_LT(img.StraightAt(corner.x, corner.y).a, 0.05f);
            for (glm::ivec2 inside : {glm::ivec2{20, 20}, glm::ivec2{150, 160}, glm::ivec2{280, 300}})
                EXPECT_GT(img.StraightAt(inside.x, inside.y).a, 0.99f);
            // Skipped only after the alpha checks, so each reward picture is still tested. The
            // list gets every scene but a single reward picture, or the comparison below would
            // find equal pairs.
            if (rewarded && creative > 0) continue;  // the prize chest is the same for every creative
            pictures.push_back(img.ToRgba8());
        }
    }
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j) EXPECT_NE(pictures[i], pictures[j]) << i << " vs " << j;
}

TEST_F(HouseAdScreenTest, ATapOnTheBannerReachesTheKit) {
    // Must exist before the tap, as the log line is the test's evidence that the kit got it.
    eng::LogCapture log;
    ASSERT_TRUE(screen->bannerShown());
    Tap(*screen->bannerButton());
    world.Step();
    EXPECT_TRUE(log.Contains("Banner clicked"));
}

}  // namespace
}  // namespace game
