// The audio manager driven in a headless world with small clips and the game's own mixer.
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/prefs/PrefStore.h"
#include "game/ui/AudioManager.h"
#include "game/ui/AudioSetup.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tools/scenes/TestWorld.h"

namespace game {
namespace {

using eng::AudioEvent;
using eng::test::ToneClip;

// Drives the audio manager from outside and judges it in two ways: by the volumes of its mixer
// groups, which show fades and muting, and by the audio system's recording, which shows the
// effects and voice-overs that went out. Start builds a manager and switches it on; a test then
// makes its calls and steps the world so that fades can run. The stored Mute setting is read when
// the manager is switched on, so a test that needs one writes it before Start. The manager's
// instance and marketing hook are static and therefore shared between tests.
class AudioManagerTest : public ::testing::Test {
protected:
    eng::test::TestWorld world{1.0 / 60.0, 7};
    // Members are initialised in declaration order, so the world already exists when this
    // reference is taken.
    eng::AudioSystem& audio = eng::AudioSystem::Get();
    AudioManager* manager = nullptr;

    void SetUp() override { eng::Prefs::UseMemory(); }
    // The hook is static and outlives the fixture; left set, it would mute the music sources of a
    // manager started by a later test.
    void TearDown() override { AudioManager::isMarketing = nullptr; }

    // Makes the manager object (inactive), configures it, and switches it on as start-up does.
    AudioManager& Start(std::vector<ClipElement> clips, std::vector<VoiceOverElement> voices = {}) {
        eng::GameObject& object = eng::GameObject::CreateInactive("AudioManager");
        // A second Start replaces this pointer, so Group then reads the mixer of the newest
        // manager.
        manager = &object.AddComponent<AudioManager>();
        AudioSetup::BuildMixer(*manager);
        manager->clips = std::move(clips);
        manager->voiceOverElements = std::move(voices);
        // Comes last, so that the manager is switched on with its mixer and both tables in place.
        object.SetActive(true);
        return *manager;
    }
    // The three volumes differ from one another and from 1, so a source that reads 0.55 points to
    // the menu row.
    static std::vector<ClipElement> MusicRows() {
        return {ClipElement{ClipType::mainMenuBG, ToneClip("menu", 4.0), 0.55f, true},
                ClipElement{ClipType::soccerBG, ToneClip("soccer", 4.0), 0.5f, true},
                ClipElement{ClipType::genericTap, ToneClip("tap", 0.1), 0.3f, true}};
    }
    // Needs Start to have run and the group to exist, since both pointers are followed unchecked.
    float Group(const char* name) const { return manager->mixer->FindGroup(name)->volume; }
    // Lists clip names in the order they were recorded, repeats included. ClearRecording starts
    // the list afresh.
    std::vector<std::string> OneShotsPlayed() const {
        std::vector<std::string> out;
        for (const auto& e : audio.recording())
            if (e.kind == AudioEvent::Kind::PlayOneShot) out.push_back(e.clip);
        return out;
    }
};

TEST_F(AudioManagerTest, MusicAlternatesSourcesStartingOnSourceZeroAndCrossFades) {
    AudioManager& m = Start(MusicRows());
    EXPECT_EQ(AudioManager::instance.get(), &m);
    m.PlayClip(ClipType::mainMenuBG, 0.15f);
    // The source switches within the call; the group volumes need stepped time to follow.
    EXPECT_EQ(m.currentSource, 0);
    EXPECT_EQ(m.sources[0]->clip->name(), "menu");
    EXPECT_TRUE(m.sources[0]->IsPlaying());
    EXPECT_TRUE(m.sources[0]->loop);
    // The row's volume sits on the source while the fade works on the mixer group, so the two are
    // checked apart.
    EXPECT_FLOAT_EQ(m.sources[0]->volume, 0.55f);
    world.StepSeconds(0.15);
    EXPECT_FLOAT_EQ(Group("Music0"), 1.0f);

    m.PlayClip(ClipType::soccerBG, 0.25f);
    EXPECT_EQ(m.currentSource, 1);
    EXPECT_EQ(m.sources[1]->clip->name(), "soccer");
    // One step of 1/60 s is about 7% of the 0.25 s fade, so neither group has reached an end
    // value.
    world.Step();
    EXPECT_GT(Group("Music0"), 0.0f);  // mid cross-fade: both heard
    EXPECT_GT(Group("Music1"), 0.0f);
    world.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(Group("Music0"), 0.0f);
    EXPECT_FLOAT_EQ(Group("Music1"), 1.0f);
    EXPECT_TRUE(m.sources[0]->IsPlaying());  // the old music plays on under its silent snapshot

    // The third request goes back to source 0, giving the sequence 0, 1, 0.
    m.PlayClip(ClipType::mainMenuBG, 0.15f);
    EXPECT_EQ(m.currentSource, 0);
}

TEST_F(AudioManagerTest, MusicOfATypeWithoutARowLeavesTheCurrentMusicPlaying) {
    AudioManager& m = Start(MusicRows());
    m.PlayClip(ClipType::mainMenuBG, 0.0f);
    // Cleared here so that the empty recording at the end speaks for the request without a row
    // alone.
    audio.ClearRecording();
    m.PlayClip(ClipType::deadlySeaBG, 0.25f);
    // Twice the requested fade, so a fade started by mistake would have ended and Music0 would no
    // longer read 1.
    world.StepSeconds(0.5);
    EXPECT_EQ(m.currentSource, 0);
    EXPECT_TRUE(m.sources[0]->IsPlaying());
    EXPECT_FLOAT_EQ(Group("Music0"), 1.0f);
    EXPECT_TRUE(audio.recording().empty());
}

TEST_F(AudioManagerTest, TheLastRowOfATypeWinsForMusicAndEveryRowPlaysForEffects) {
    auto rows = MusicRows();
    // A second row for a type that MusicRows already has. For music the later row supplies
    // everything, here clip menu2 and no looping; for the tap both rows sound, in table order.
    rows.push_back(ClipElement{ClipType::mainMenuBG, ToneClip("menu2", 4.0), 0.4f, false});
    rows.push_back(ClipElement{ClipType::genericTap, ToneClip("tap2", 0.1), 1.0f, false});
    AudioManager& m = Start(rows);
    m.PlayClip(ClipType::mainMenuBG, 0.0f);
    EXPECT_EQ(m.sources[0]->clip->name(), "menu2");
    EXPECT_FALSE(m.sources[0]->loop);
    m.PlayOneShot(ClipType::genericTap);
    EXPECT_EQ(OneShotsPlayed(), (std::vector<std::string>{"tap", "tap2"}));
    // A row's volume and looping flag are not applied to effects.
    EXPECT_FLOAT_EQ(audio.recording().back().volume, 1.0f);
    m.PlayOneShot(ClipType::popupAppear);  // no row: nothing
    EXPECT_EQ(OneShotsPlayed().size(), 2u);
}

TEST_F(AudioManagerTest, WithMuteStoredNothingIsHeardNothingQueuedAndExactUnmuteKeepsItOff) {
    // Has to be stored before Start, because the manager takes its mute state from it when
    // switched on.
    eng::Prefs::SetInt("Mute", 1);
    AudioManager& m = Start(MusicRows(), {VoiceOverElement{VoiceOverType::levelUp, {ToneClip("lvl", 0.5)}}});
    EXPECT_TRUE(m.IsMute());
    EXPECT_TRUE(m.isInitialized);
    m.PlayClip(ClipType::mainMenuBG, 0.15f);  // music still starts and switches sources...
    EXPECT_EQ(m.currentSource, 0);
    EXPECT_TRUE(m.sources[0]->IsPlaying());
    world.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Group("Music0"), 0.0f);  // ...but the mixer stays on the mute snapshot
    EXPECT_FLOAT_EQ(Group("Effects"), 0.0f);

    m.PlayOneShot(ClipType::genericTap);
    m.PlayVOClip(VoiceOverType::levelUp);
    m.ExactMute();
    m.ExactUnmute();  // after an ad: the stored setting says muted
    EXPECT_TRUE(m.IsMute());
    world.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Group("Music0"), 0.0f);
    m.MuteAudio();  // the settings switch turns sound on: nothing skipped earlier comes out now
    world.StepSeconds(0.5);
    EXPECT_TRUE(OneShotsPlayed().empty());
    // Looks at the live voices as well, where a held-back effect let out by the unmute would show
    // up.
    for (const auto& v : audio.Voices()) EXPECT_FALSE(v.oneShot) << v.clip;
}

TEST_F(AudioManagerTest, AFirstRunWritesSoundOnAndMuteTogglesBackAndForth) {
    AudioManager& m = Start(MusicRows());
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(eng::Prefs::GetInt("Mute", -1), 0);
    m.PlayClip(ClipType::mainMenuBG, 0.0f);
    m.MuteAudio();
    EXPECT_TRUE(m.IsMute());
    world.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(Group("Music0"), 0.0f);
    // While muted, the manager keeps the snapshot of source 0 as the one to return to, and the
    // second toggle brings Music0 back through it.
    EXPECT_EQ(m.unmuteSnapshot, m.snapshots[0]);
    m.MuteAudio();
    EXPECT_FALSE(m.IsMute());
    world.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(Group("Music0"), 1.0f);
    EXPECT_FLOAT_EQ(Group("Effects"), 1.0f);
}

TEST_F(AudioManagerTest, AnAdMutesAndUnmutesToTheMusicPlayingNow) {
    AudioManager& m = Start(MusicRows());
    m.PlayClip(ClipType::mainMenuBG, 0.0f);
    // The music is now on source 1, so the request made under mute moves it back to 0 and the
    // snapshot to return to must move with it.
    m.PlayClip(ClipType::soccerBG, 0.0f);
    m.ExactMute();
    world.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(Group("Music1"), 0.0f);
    m.PlayClip(ClipType::mainMenuBG, 0.2f);  // the music changes while muted
    m.ExactUnmute();
    EXPECT_FALSE(m.IsMute());
    world.StepSeconds(0.25);
    // The source now playing is heard, not the one it replaced.
    EXPECT_EQ(m.currentSource, 0);
    EXPECT_FLOAT_EQ(Group("Music0"), 1.0f);
    EXPECT_FLOAT_EQ(Group("Music1"), 0.0f);
}

TEST_F(AudioManagerTest, RandomRowsPickEachVariantEquallyOftenOtherRowsTheFirst) {
    AudioManager& m =
        Start(MusicRows(),
              {VoiceOverElement{VoiceOverType::scoreSoccerGoal,
                                {ToneClip("goal0", 0.01), ToneClip("goal1", 0.01), ToneClip("goal2", 0.01)},
                                SoundEffectType::Random},
               VoiceOverElement{VoiceOverType::levelUp,
                                {ToneClip("lvl0", 0.01), ToneClip("lvl1", 0.01)},
                                SoundEffectType::PlayOnce}});
    // A fixed seed makes the draws, and so the counts, the same on every run.
    eng::Random::InitState(12345);
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) m.PlayVOClip(VoiceOverType::scoreSoccerGoal);
    std::map<std::string, int> counts;
    for (const auto& c : OneShotsPlayed()) ++counts[c];
    ASSERT_EQ(counts.size(), 3u);
    // With 3000 draws the share of one variant has a standard deviation of about 0.0086, so 0.05
    // is nearly six of them; counts from 850 to 1150 pass. A variant never drawn has no entry in
    // the map, which is why the size is asserted first.
    for (const auto& [clip, n] : counts) EXPECT_NEAR(n / double(kDraws), 1.0 / 3.0, 0.05) << clip;
    audio.ClearRecording();
    for (int i = 0; i < 20; ++i) m.PlayVOClip(VoiceOverType::levelUp);
    EXPECT_EQ(OneShotsPlayed(), std::vector<std::string>(20, "lvl0"));
    m.PlayVOClip(VoiceOverType::rateUs);  // no row
    EXPECT_EQ(OneShotsPlayed().size(), 20u);
}

TEST_F(AudioManagerTest, ASecondManagerGivesWayToTheFirst) {
    AudioManager& first = Start(MusicRows());
    AudioManager& second = Start(MusicRows());
    EXPECT_EQ(AudioManager::instance.get(), &first);
    // Taken before the step in which the second manager goes away. The Ref then tests false,
    // whereas the plain reference would dangle.
    eng::Ref<AudioManager> secondRef(second);
    world.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(AudioManager::instance);
}

TEST_F(AudioManagerTest, MarketingModeMutesBothMusicSources) {
    // Set before Start, as the mute flags are checked right after it with no step between.
    AudioManager::isMarketing = [] { return true; };
    AudioManager& m = Start(MusicRows());
    EXPECT_TRUE(m.sources[0]->mute);
    EXPECT_TRUE(m.sources[1]->mute);
    EXPECT_FALSE(m.oneShotPlayer->mute);
}

}  // namespace
}  // namespace game
