// Mixer snapshots: transitions move every group to the snapshot's level over real time.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "tools/scenes/TestWorld.h"

namespace eng {
namespace {

// Fades one mixer's groups between snapshots in a world stepped by 10 ms frames and reads the
// volumes on the way. Music starts at 0 and effects at 1; loud takes both to 1, quiet takes them
// to 0 and 0.2, so a test can pick a group that really has to move.
class AudioMixerTest : public ::testing::Test {
protected:
    test::TestWorld world{0.01};
    std::shared_ptr<AudioMixer> mixer = AudioMixer::Create("main");
    std::shared_ptr<AudioMixerGroup> music = mixer->AddGroup("Music", 0.0f);
    std::shared_ptr<AudioMixerGroup> effects = mixer->AddGroup("Effects", 1.0f);
    std::shared_ptr<AudioMixerSnapshot> loud = mixer->AddSnapshot("Loud");
    std::shared_ptr<AudioMixerSnapshot> quiet = mixer->AddSnapshot("Quiet");

    void SetUp() override {
        AudioSystem::Get();  // the service that advances mixers each frame
        loud->SetVolume(music, 1.0f);
        loud->SetVolume(effects, 1.0f);
        quiet->SetVolume(music, 0.0f);
        quiet->SetVolume(effects, 0.2f);
    }
    // The time scale is global, so a paused test would otherwise pause the ones after it.
    void TearDown() override { Time::timeScale = 1.0f; }
};

TEST_F(AudioMixerTest, ATransitionReachesItsLevelsAfterItsTimeAndNotBefore) {
    loud->TransitionTo(0.5f);
    world.StepSeconds(0.25);
    // Half of the 0.5 s has passed; a frame moves the level by about 0.02, so the tolerance covers
    // one frame either way.
    EXPECT_NEAR(music->volume, 0.5f, 0.03f);
    EXPECT_TRUE(mixer->transitioning());
    world.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(music->volume, 1.0f);
    EXPECT_FALSE(mixer->transitioning());
    EXPECT_EQ(mixer->targetSnapshot(), loud.get());
}

TEST_F(AudioMixerTest, TransitionsRunOnRealTimeWhileTheGameIsPaused) {
    Time::timeScale = 0.0f;
    quiet->TransitionTo(0.3f);
    world.StepSeconds(0.3);
    // Effects had to come down from 1; music already stood at 0 and would prove nothing.
    EXPECT_FLOAT_EQ(effects->volume, 0.2f);
}

TEST_F(AudioMixerTest, ANewTransitionTakesOverFromWhereTheLastOneWas) {
    loud->TransitionTo(1.0f);
    world.StepSeconds(0.5);
    const float midway = music->volume;
    quiet->TransitionTo(0.5f);
    world.Step();
    EXPECT_LT(music->volume, midway);
    EXPECT_GT(music->volume, 0.4f);  // from midway, not from the top
    world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    EXPECT_FLOAT_EQ(effects->volume, 0.2f);
}

TEST_F(AudioMixerTest, AZeroTimeTransitionAppliesAtOnce) {
    // No step follows, so the call itself must set the level.
    loud->TransitionTo(0.0f);
    EXPECT_FLOAT_EQ(music->volume, 1.0f);
    EXPECT_FALSE(mixer->transitioning());
}

}  // namespace
}  // namespace eng
