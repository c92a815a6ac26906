/*
 * Runs a full-screen ad in fixed steps of 1/60 s and checks its countdown, end card, closing and
 * watched-to-the-end result. Begin sets the length and the end card's time, Tick moves the ad on
 * and reports what happened in that step, and view() gives the state to draw. The end of the ad
 * comes first and closing by itself second, once the end card's time has passed too.
 */
#include <gtest/gtest.h>

#include "platform/ads/FullScreenAd.h"

using platform::AdFormat;
using platform::FullScreenAd;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Ticks at 60 frames per second for this many seconds; returns the countdown numbers seen.
std::vector<int> RunFor(FullScreenAd& ad, float seconds, bool* reachedEnd = nullptr, bool* closedItself = nullptr) {
    // Starts with the number shown before the first tick, so a 3 s ad gives 3, 2, 1, 0.
    std::vector<int> shown{ad.view().secondsLeft};
    // Rounds to whole frames: 0.98 s is 59 frames and 0.05 s is 3.
    int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
        auto step = ad.Tick(kFrame);
        if (reachedEnd && step.reachedEnd) *reachedEnd = true;
        if (closedItself && step.closedItself) *closedItself = true;
        if (step.countdownChanged && ad.showing() && ad.view().secondsLeft != shown.back())
            shown.push_back(ad.view().secondsLeft);
    }
    return shown;
}
}  // namespace

TEST(FullScreenAd, CountsDownWholeSecondsThenShowsTheEndCardAndClosesItself) {
    FullScreenAd ad;
    ad.Begin(AdFormat::RewardedVideo, "OutfitRewardedVideo", 2, 3.0f, 1.0f);
    EXPECT_EQ(ad.phase(), FullScreenAd::Phase::Playing);
    bool reachedEnd = false, closedItself = false;
    EXPECT_EQ(RunFor(ad, 3.0f, &reachedEnd, &closedItself), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_TRUE(reachedEnd);
    EXPECT_FALSE(closedItself);
    EXPECT_TRUE(ad.watchedToEnd());
    EXPECT_FLOAT_EQ(ad.view().progress(), 1.0f);

    RunFor(ad, 0.98f, nullptr, &closedItself);
    EXPECT_FALSE(closedItself);
    RunFor(ad, 0.05f, nullptr, &closedItself);
    EXPECT_TRUE(closedItself);
    EXPECT_FALSE(ad.showing());
    EXPECT_FALSE(ad.view().visible);
}

TEST(FullScreenAd, ClosingReportsWhetherItWasWatchedToTheEnd) {
    struct Case {
        float watched;
        bool expected;
    };
    // 2.9 s is 174 frames, six short of the 180 that count as watched.
    for (Case c : {Case{0.0f, false}, Case{2.9f, false}, Case{3.0f, true}, Case{3.5f, true}}) {
        FullScreenAd ad;
        ad.Begin(AdFormat::RewardedVideo, "p", 0, 3.0f, 5.0f);
        RunFor(ad, c.watched);
        EXPECT_EQ(ad.Close(), c.expected) << "watched " << c.watched;
        EXPECT_FALSE(ad.showing());
        EXPECT_FALSE(ad.Tick(kFrame).reachedEnd) << "a closed ad does not run on";
    }
}

TEST(FullScreenAd, HalfWayProgressAndAZeroLengthAdEndsAtTheFirstTick) {
    FullScreenAd ad;
    ad.Begin(AdFormat::Interstitial, "DefaultInterstitial", 1, 4.0f, 0.0f);
    RunFor(ad, 2.0f);
    EXPECT_NEAR(ad.view().progress(), 0.5f, 1e-3f);
    EXPECT_EQ(ad.view().secondsLeft, 2);

    // Begins again on the same object after a half-watched run, so Begin must reset the elapsed
    // time. Even with both times zero, the end and the closing are expected on separate ticks.
    ad.Begin(AdFormat::Interstitial, "DefaultInterstitial", 1, 0.0f, 0.0f);
    EXPECT_TRUE(ad.Tick(kFrame).reachedEnd);
    EXPECT_TRUE(ad.Tick(kFrame).closedItself);
}
