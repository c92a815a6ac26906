// The automatic choice of the screen's smoothing: a device without a remembered choice starts on
// the post-process pass, moves up to multisampling only when frames are well inside budget, and the
// answer is remembered for the next run.
#include <gtest/gtest.h>

#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderQuality.h"

namespace eng {
namespace {

// RenderQuality and Prefs are reached through static calls, so their state outlives a test. The
// fixture keeps preferences in memory and resets the choice on both sides of each test, which
// keeps one test's answer from deciding the next.
class RenderQualityChoice : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::UseMemory();
        RenderQuality::Reset();
    }
    void TearDown() override { RenderQuality::Reset(); }
    // Feeds made-up frame times straight to the sampler, so the outcome does not depend on the
    // speed of the machine.
    static void Frames(int n, double seconds) {
        for (int i = 0; i < n; ++i) RenderQuality::Sample(seconds);
    }
    // Samples needed before a choice falls: with one fewer the choice is still open, and the last
    // one settles it.
    static constexpr int kDeciding = RenderQuality::kWarmupFrames + RenderQuality::kMeasureFrames;
};

TEST_F(RenderQualityChoice, MeasuredFrameTimeDecidesOnceAndIsRemembered) {
    struct Case {
        double frameSeconds;
        AntiAliasing chosen;
        const char* remembered;
    };
    for (Case c : {Case{0.004, AntiAliasing::Multisample, "msaa"}, Case{0.045, AntiAliasing::PostProcess, "fxaa"}}) {
        SCOPED_TRACE(c.remembered);
        // The first case leaves "msaa" in the store; without this the second would read that
        // answer instead of measuring.
        Prefs::DeleteAll();
        RenderQuality::Reset();
        RenderQuality::BeginAutomatic();
        EXPECT_EQ(RenderQuality::antiAliasing(), AntiAliasing::PostProcess);  // the cheap pass until measured
        Frames(kDeciding - 1, c.frameSeconds);
        EXPECT_TRUE(RenderQuality::automatic());
        EXPECT_FALSE(Prefs::HasKey(RenderQuality::kPrefKey));
        Frames(1, c.frameSeconds);
        EXPECT_EQ(RenderQuality::antiAliasing(), c.chosen);
        EXPECT_FALSE(RenderQuality::automatic());
        EXPECT_EQ(Prefs::GetString(RenderQuality::kPrefKey), c.remembered);
        // The later frames argue for the opposite choice: 0.2 s after the fast case, 0.001 s after
        // the slow one.
        Frames(kDeciding, c.frameSeconds < 0.01 ? 0.2 : 0.001);  // later frames change nothing
        EXPECT_EQ(RenderQuality::antiAliasing(), c.chosen);
    }
}

TEST_F(RenderQualityChoice, WarmUpFramesDoNotCountAndTheMedianIgnoresHitches) {
    RenderQuality::BeginAutomatic();
    Frames(RenderQuality::kWarmupFrames, 0.5);  // shader compiles, uploads
    // One sample short of half is slow, so the median lands on 0.004 s. A mean would be pulled
    // towards 0.15 s and pick the other mode.
    Frames(RenderQuality::kMeasureFrames / 2 - 1, 0.3);  // fewer than half hitch
    Frames(RenderQuality::kMeasureFrames / 2 + 1, 0.004);
    EXPECT_EQ(RenderQuality::antiAliasing(), AntiAliasing::Multisample);
}

TEST_F(RenderQualityChoice, ARememberedChoiceIsUsedWithoutMeasuring) {
    Prefs::SetString(RenderQuality::kPrefKey, "fxaa");
    RenderQuality::BeginAutomatic();
    EXPECT_EQ(RenderQuality::antiAliasing(), AntiAliasing::PostProcess);
    EXPECT_FALSE(RenderQuality::automatic());
    // Frames this fast would lead to multisampling if they were measured, so keeping the stored
    // answer shows that they are ignored.
    Frames(kDeciding, 0.001);
    EXPECT_EQ(RenderQuality::antiAliasing(), AntiAliasing::PostProcess);
}

TEST_F(RenderQualityChoice, AFixedClockRunChoosesAlikeButLeavesTheStoreAlone) {
    RenderQuality::ChooseOnFixedClock();
    RenderQuality::BeginAutomatic();
    EXPECT_EQ(RenderQuality::antiAliasing(), AntiAliasing::PostProcess);
    Frames(kDeciding, 0.045);
    EXPECT_EQ(RenderQuality::antiAliasing(), AntiAliasing::PostProcess);
    EXPECT_FALSE(RenderQuality::automatic());
    // The choice is settled as in a normal run, yet no key is written; that is the difference from
    // the first test.
    EXPECT_FALSE(Prefs::HasKey(RenderQuality::kPrefKey));
    // ...and follows what play remembered.
    RenderQuality::Reset();
    RenderQuality::ChooseOnFixedClock();
    Prefs::SetString(RenderQuality::kPrefKey, "msaa");
    RenderQuality::BeginAutomatic();
    EXPECT_EQ(RenderQuality::antiAliasing(), AntiAliasing::Multisample);
}

// Set comes before BeginAutomatic here, and the latter must neither replace the value nor start
// measuring.
TEST_F(RenderQualityChoice, AnExplicitSettingWinsOverTheAutomaticChoice) {
    RenderQuality::Set(AntiAliasing::Multisample);
    RenderQuality::BeginAutomatic();
    EXPECT_EQ(RenderQuality::antiAliasing(), AntiAliasing::Multisample);
    EXPECT_FALSE(RenderQuality::automatic());
}

}  // namespace
}  // namespace eng
