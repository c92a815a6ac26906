// The game's audio configuration: every sound the game plays has a row with a real clip.
#include <gtest/gtest.h>

#include <set>

#include "engine/prefs/PrefStore.h"
#include "game/ui/AudioSetup.h"
#include "tools/scenes/TestWorld.h"

namespace game {
namespace {

// Checks the tables that AudioSetup gives the audio manager. The first test walks hand-kept lists
// of sounds and voice-overs and demands exactly one row for each, then switches the manager on and
// plays the menu music through the real mixer. The second makes the same tables in small slices
// and compares them with the ones made in one go. The rows are read while the manager is still
// switched off, so the table checks do not depend on its start-up. A sound newly played by the
// game has to be added to the list here to be covered.
TEST(AudioSetup, EverySoundTheGamePlaysAndEveryVoiceOverHasARow) {
    eng::test::TestWorld world;
    eng::Prefs::UseMemory();
    // The sounds the screens and mini-games ask for (popupAppear, diamondCollectionInGame,
    // balloonPopBg, balloonPop and steelClash are never played).
    const ClipType played[] = {ClipType::mainMenuBG,
                               ClipType::genericTap,
                               ClipType::crossTap,
                               ClipType::cashPurchase,
                               ClipType::diamondPurchase,
                               ClipType::iconSlideIn,
                               ClipType::iconSelection,
                               ClipType::roundWin,
                               ClipType::roundLose,
                               ClipType::levelUp,
                               ClipType::tournamentWin,
                               ClipType::tournamentLose,
                               ClipType::claimCash,
                               ClipType::claimDiamonds,
                               ClipType::soccerBG,
                               ClipType::deadlySeaBG,
                               ClipType::pinataPanicBG,
                               ClipType::tapToJump,
                               ClipType::readyGo,
                               ClipType::gameoverCountdown,
                               ClipType::scorePoint,
                               ClipType::collideWithPinata,
                               ClipType::pinataExplodesP1,
                               ClipType::pinataExplodesP2,
                               ClipType::bubbleTrail,
                               ClipType::pufferFishCharged,
                               ClipType::collideWithPufferFish,
                               ClipType::pufferHitOof,
                               ClipType::hitBall,
                               ClipType::ballInNet,
                               ClipType::crowdCheerForGoal,
                               ClipType::startCountdown,
                               ClipType::gameOverGo,
                               ClipType::painttheworldBG,
                               ClipType::paintTrail,
                               ClipType::paintBucketSplash,
                               ClipType::paintBucketCollect,
                               ClipType::bubblePop};
    // Membership in this set decides what is expected of a row: looping and a clip of at least
    // eight seconds for these five, no looping for the other sounds.
    const std::set<ClipType> music = {ClipType::mainMenuBG, ClipType::soccerBG, ClipType::deadlySeaBG,
                                      ClipType::pinataPanicBG, ClipType::painttheworldBG};
    eng::GameObject& object = AudioSetup::CreateAudioManagerObject();
    auto* m = object.GetComponent<AudioManager>();
    ASSERT_NE(m, nullptr);
    for (ClipType t : played) {
        // The checks below share their lines across all sounds, so the trace is what names the
        // sound that failed.
        SCOPED_TRACE(std::string(ClipTypeName(t)));
        // Rows are counted to the end of the table instead of stopping at the first match. A
        // doubled music row would override the earlier one, and a doubled effect row would sound
        // twice.
        int rows = 0;
        for (const auto& row : m->clips) {
            if (row.type != t) continue;
            ++rows;
            // Fatal, because the next checks read through the clip.
            ASSERT_TRUE(row.clip);
            // Clips carry the printed name of their type, so a row that points at another sound's
            // clip fails here.
            EXPECT_EQ(row.clip->name(), ClipTypeName(t));
            // A set's count is 0 or 1, so mainMenuBG expects true and genericTap expects false.
            EXPECT_EQ(row.isLooping, music.count(t) == 1);
            if (music.count(t)) {
                EXPECT_GE(row.clip->length(), 8.0f);
            }
        }
        EXPECT_EQ(rows, 1);
    }
    const VoiceOverType voices[] = {VoiceOverType::createCharacter,
                                    VoiceOverType::scoreSoccerGoal,
                                    VoiceOverType::hitByPufferFish,
                                    VoiceOverType::pinataExplodes,
                                    VoiceOverType::popOpponentsBalloon,
                                    VoiceOverType::startRound,
                                    VoiceOverType::endRound,
                                    VoiceOverType::postRoundPopup,
                                    VoiceOverType::tournamentWin,
                                    VoiceOverType::tournamentLose,
                                    VoiceOverType::claimTrophy,
                                    VoiceOverType::costumePurchase,
                                    VoiceOverType::badGenericCallouts,
                                    VoiceOverType::leaderBoardReward,
                                    VoiceOverType::levelUp,
                                    VoiceOverType::rateUs};
    for (VoiceOverType v : voices) {
        SCOPED_TRACE(std::string(VoiceOverTypeName(v)));
        int rows = 0;
        for (const auto& row : m->voiceOverElements) {
            // Unlike a sound row, a voice-over row holds a list of clips, so its checks are about
            // the size of that list.
            if (row.vType != v) continue;
            ++rows;
            // A row that is not random plays its first clip, so the list may not be empty.
            ASSERT_FALSE(row.clip.empty());
            if (row.type == SoundEffectType::Random) {
                // With a single clip a random row would have nothing to choose between.
                EXPECT_GE(row.clip.size(), 2u);
            }
        }
        EXPECT_EQ(rows, 1);
    }
    // Switched on, the first music goes out on source 0 through the game's mixer.
    object.SetActive(true);
    m->PlayClip(ClipType::mainMenuBG, 0.15f);
    // Outlasts the 0.15 s fade, so both groups can be compared with their exact end values.
    world.StepSeconds(0.2);
    EXPECT_TRUE(m->sources[0]->IsPlaying());
    EXPECT_FLOAT_EQ(m->mixer->FindGroup("Music0")->volume, 1.0f);
    EXPECT_FLOAT_EQ(m->mixer->FindGroup("Music1")->volume, 0.0f);
}

// The start-up makes the tables a few rows a frame: the same rows as at once, in the same order.
TEST(AudioSetup, TablesMadeAFewRowsAtATimeAreTheWholeTables) {
    eng::test::TestWorld world;
    eng::Prefs::UseMemory();
    const AudioManager* whole = AudioSetup::CreateAudioManagerObject().GetComponent<AudioManager>();
    // Neither manager is switched on in this test, so the rule that a second one gives way to the
    // first does not come into play and both can be compared.
    AudioManager* later = AudioSetup::CreateAudioManagerObject(/*tablesLater=*/true).GetComponent<AudioManager>();
    ASSERT_TRUE(whole && later);
    EXPECT_TRUE(later->clips.empty());
    EXPECT_TRUE(later->voiceOverElements.empty());
    // The caller keeps this position between calls and passes the same variable to every one of
    // them, the call after completion included.
    size_t next = 0;
    int calls = 1;
    // The body is just a guard against a loop that never ends. Counting starts at 1, so the final
    // call, the one that returns true, is included.
    for (; !AudioSetup::MakeTables(*later, next, 3); ++calls) ASSERT_LT(calls, 100);
    // Shows that the work really is spread out: the list above alone needs 38 sound rows, which at
    // three a call takes at least 13 calls.
    EXPECT_GT(calls, 10);
    // Fatal, because the loop indexes both tables by the size of one.
    ASSERT_EQ(later->clips.size(), whole->clips.size());
    for (size_t i = 0; i < whole->clips.size(); ++i) {
        EXPECT_EQ(later->clips[i].type, whole->clips[i].type) << i;
        EXPECT_EQ(later->clips[i].volume, whole->clips[i].volume) << i;
        ASSERT_TRUE(later->clips[i].clip);
        EXPECT_EQ(later->clips[i].clip->name(), whole->clips[i].clip->name()) << i;
    }
    EXPECT_EQ(later->voiceOverElements.size(), whole->voiceOverElements.size());
    // A further call after completion must report true again and append nothing; the size check
    // below would catch repeated rows.
    EXPECT_TRUE(AudioSetup::MakeTables(*later, next, 3));  // whole stays whole
    EXPECT_EQ(later->clips.size(), whole->clips.size());
}

}  // namespace
}  // namespace game
