// Audio sources in a headless world: what plays, for how long, on which source and how loud.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tools/scenes/TestWorld.h"

namespace eng {
namespace {

using Kind = AudioEvent::Kind;

// Plays short tones on one source and reads the outcome from the source and from AudioSystem,
// which lists the sounding voices and records events in order. Sound time moves only when a test
// steps the world, so a clip's end falls at a predictable point. A voice's level combines the
// source's volume, its mixer group and, for a one-shot, its own scale.
class AudioSourceTest : public ::testing::Test {
protected:
    // Must stay the first member: the object, its source and the audio service below are obtained
    // while this world exists.
    test::TestWorld world{1.0 / 60.0};
    GameObject& object = GameObject::Create("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
    AudioSystem& audio = AudioSystem::Get();

    void TearDown() override { Time::timeScale = 1.0f; }
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthOfRealTimeThenEnds) {
    source.clip = test::ToneClip("beep", 0.5);
    source.volume = 0.8f;
    source.Play();
    ASSERT_TRUE(source.IsPlaying());
    Time::timeScale = 0.0f;  // sound runs on real time: a paused game does not hold it
    world.StepSeconds(0.4);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.time(), 0.4, 0.02);
    // 0.55 s in total, past the clip's 0.5 s.
    world.StepSeconds(0.15);
    EXPECT_FALSE(source.IsPlaying());
    ASSERT_EQ(audio.recording().size(), 2u);
    EXPECT_EQ(audio.recording()[0].kind, Kind::Play);
    EXPECT_EQ(audio.recording()[0].source, "Speaker");
    EXPECT_EQ(audio.recording()[0].clip, "beep");
    EXPECT_FLOAT_EQ(audio.recording()[0].volume, 0.8f);
    // A clip that runs out records End; Stop is kept for one that is cut short.
    EXPECT_EQ(audio.recording()[1].kind, Kind::End);
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedAndPlayRestartsIt) {
    source.clip = test::ToneClip("hum", 0.2);
    source.loop = true;
    source.Play();
    // Five passes of the 0.2 s clip; the position wraps, so it stays below one length.
    world.StepSeconds(1.0);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_LT(source.time(), 0.2f);
    source.Play();  // a restart: the old voice stops, the new one starts at 0
    EXPECT_EQ(audio.Voices().size(), 1u);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    std::vector<Kind> kinds;
    for (const auto& e : audio.recording()) kinds.push_back(e.kind);
    // The second Play records a Stop for the old voice before its own Play, and the loop's passes
    // add no events.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Play, Kind::Stop, Kind::Play, Kind::Stop}));
}

TEST_F(AudioSourceTest, OneShotsLayerOverThePlayingClipAtTheirOwnScale) {
    auto group = AudioMixer::Create("m")->AddGroup("Effects", 0.5f);
    source.outputAudioMixerGroup = group;
    source.volume = 0.8f;
    source.clip = test::ToneClip("music", 2.0);
    source.Play();
    source.PlayOneShot(test::ToneClip("pop", 0.1), 0.5f);
    source.PlayOneShot(test::ToneClip("pop", 0.1));
    EXPECT_EQ(source.oneShotsPlaying(), 2);
    const auto& rec = audio.recording();
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[1].kind, Kind::PlayOneShot);
    // Source 0.8, group 0.5 and scale 0.5 give 0.2; the next shot passes no scale, which counts as
    // 1, and gives 0.4.
    EXPECT_FLOAT_EQ(rec[1].volume, 0.8f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(rec[2].volume, 0.8f * 0.5f);
    world.StepSeconds(0.2);
    EXPECT_EQ(source.oneShotsPlaying(), 0);
    EXPECT_TRUE(source.IsPlaying());  // one-shots never touch the main clip
}

TEST_F(AudioSourceTest, AnInactiveSourceRefusesToPlayAndDeactivatingStopsEverything) {
    source.clip = test::ToneClip("music", 2.0);
    source.Play();
    source.PlayOneShot(test::ToneClip("pop", 1.0));
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    // No time has passed, so neither clip can have ended by itself.
    EXPECT_TRUE(audio.Voices().empty());
    LogCapture log;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source", LogLevel::Warning));
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSound) {
    source.clip = test::ToneClip("music", 2.0);
    source.Play();
    Destroy(object);
    // After this step object and source refer to something destroyed, so the checks below go
    // through audio alone.
    world.Step();
    EXPECT_TRUE(audio.Voices().empty());
    EXPECT_EQ(audio.recording().back().kind, Kind::Stop);
}

TEST_F(AudioSourceTest, MutedSourcesAndGroupsSetTheLevelOfWhatPlays) {
    auto group = AudioMixer::Create("m")->AddGroup("Music", 1.0f);
    source.outputAudioMixerGroup = group;
    source.clip = test::ToneClip("music", 2.0);
    source.Play();
    // Changed after Play and without a step: the reported level must follow the group, not the
    // value it had at the start.
    group->volume = 0.25f;
    ASSERT_EQ(audio.Voices().size(), 1u);
    EXPECT_FLOAT_EQ(audio.Voices()[0].volume, 0.25f);
    source.mute = true;
    EXPECT_FLOAT_EQ(audio.Voices()[0].volume, 0.0f);
}

}  // namespace
}  // namespace eng
