// The pinata's rules: candies by hit force, the real-time hit cooldown, ceiling contacts and their
// cooldown, the burst with its blink (and the silent burst after a late ceiling contact), and the
// return to "go for the pinata" only once every candy is collected.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/pinata/Pinata.h"
#include "game/minigames/pinata/PinataPanicPlayerController.h"
#include "game/minigames/pinata/PinatapanicManager.h"
#include "game/minigames/pinata/Toffee.h"
#include "game/minigames/soccer/Human.h"
#include "game/scenes/VurizoDorozScene.h"
#include "game/ui/AudioManager.h"
#include "game/ui/AudioSetup.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/game/minigames/pinata/PinataScene.h"

namespace pinata_test {
namespace {

using game::PinataStates;

// Each test gets its own freshly loaded scene, since the member is built with the fixture. SetUp
// then plays through to the running round, switches the deciding off and lets 0.1 s (six frames)
// pass, so a test's faked contacts start from a round in play.
class PinataRules : public ::testing::Test {
protected:
    PinataScene scene;
    void SetUp() override {
        ASSERT_TRUE(scene.StartPlay());
        scene.Freeze();
        scene.world().StepSeconds(0.1);
    }
    eng::GameObject& Player() { return scene.player->gameObject(); }
    eng::GameObject& Opponent() { return scene.opponent->gameObject(); }
    // Candies released by hits and ceiling contacts so far (in play or collected).
    int Released() const {
        // A collected candy moves from the active count into a score, so the sum does not drop
        // when someone picks one up. Burst candies sit in another pool and are not in the active
        // part.
        return scene.ActiveHitCandies() + scene.manager->playerScore + scene.manager->opponentScore;
    }
};

// One force and the candies it must release: up to 100 gives one, above 100 and below 400 gives
// two, 400 and more gives three. byOpponent picks who touches the pinata, which must not change
// the count.
struct ForceCase {
    const char* name;
    float force;
    bool byOpponent;
    int candies;
};

class HitForce : public PinataRules, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(HitForce, DecidesHowManyCandiesTheHitReleasesNextFrame) {
    const ForceCase& c = GetParam();
    // The contact is handled inside this call, so the state and the count are set before any frame
    // runs; the candies themselves appear in the next step.
    scene.HitPinata(c.byOpponent ? Opponent() : Player(), c.force);
    EXPECT_EQ(scene.manager->state, PinataStates::SpawnToffee);
    EXPECT_EQ(scene.manager->toffeCountFromPinata, c.candies);
    // Read before the step, because the pinata may move during the frame that places the candies.
    const float pinataY = scene.pinata->transform().localPosition().y;
    const float pinataZ = scene.pinata->transform().localPosition().z;
    scene.world().Step(1);
    EXPECT_EQ(scene.manager->state, PinataStates::CollectToffee);
    ASSERT_EQ(static_cast<int>(scene.manager->GetCollectableToffeeList().size()), c.candies);
    for (const game::Toffee* t : scene.manager->GetCollectableToffeeList()) {
        // A hit's candies start between the pinata's height and 1.6 above it, at its depth.
        const glm::vec3 p = t->transform().localPosition();
        EXPECT_GE(p.y, pinataY - 1e-4f);
        EXPECT_LE(p.y, pinataY + game::Toffee::kSpreadHeight + 1e-4f);
        EXPECT_FLOAT_EQ(p.z, pinataZ);
    }
}

// The pairs 100/101 and 399/400 sit on either side of the two limits: 100 still gives one candy
// and 101 two, 399 still gives two and 400 three.
INSTANTIATE_TEST_SUITE_P(Boundaries, HitForce,
                         ::testing::Values(ForceCase{"Light", 40.0f, false, 1}, ForceCase{"AtHundred", 100.0f, false, 1},
                                           ForceCase{"JustAboveHundred", 101.0f, true, 2},
                                           ForceCase{"JustBelowFourHundred", 399.0f, false, 2},
                                           ForceCase{"AtFourHundred", 400.0f, true, 3},
                                           ForceCase{"Hard", 2500.0f, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PinataRules, AHitWithinTwoRealSecondsReleasesNothingAfterwardsItDoesWithCandiesInPlay) {
    scene.HitPinata(Player(), 500.0f);
    scene.world().Step(1);
    ASSERT_EQ(Released(), 3);
    scene.world().StepSeconds(1.0);
    scene.HitPinata(Opponent(), 500.0f);
    scene.world().Step(1);
    EXPECT_EQ(Released(), 3);
    // The refused hit leaves the flag down; it rises again when the cooldown ends.
    EXPECT_FALSE(scene.pinata->spawnNewCandy);

    // At half speed 2 s of real time are 1 s of game time: the cooldown is over in real time.
    eng::Time::timeScale = 0.5f;
    // The first hit is about 62 frames (1.03 s) old here, so about 0.97 s of its 2 s remain.
    // Counted in game time, the rest would take about 1.93 real seconds at half speed, far outside
    // the 0.05 s tolerance below.
    const float realStart = eng::Time::realtimeSinceStartup;
    scene.world().StepUntil([&] { return scene.pinata->spawnNewCandy; }, 60 * 3);
    // The time scale is global, so it goes back to normal before the remaining steps.
    eng::Time::timeScale = 1.0f;
    EXPECT_NEAR(eng::Time::realtimeSinceStartup - realStart, 1.0f, 0.05f);  // 2 s after the first hit
    ASSERT_FALSE(scene.manager->GetCollectableToffeeList().empty());     // still candies in play
    scene.HitPinata(Player(), 50.0f);
    scene.world().Step(1);
    // Three from the first hit plus one for a force of 50.
    EXPECT_EQ(Released(), 4);
}

TEST_F(PinataRules, CeilingContactsReleaseThreeAtThePinatasHeightWithATwoSecondCooldown) {
    // Far enough from the last 10 s that the waits below, about 4 s in total, never reach them.
    scene.SetTimeLeft(30.0f);
    const float pinataY = scene.pinata->transform().localPosition().y;
    // Unlike a hit, a ceiling contact releases its candies within the call, so no step is needed
    // before counting.
    scene.TouchCeiling();
    EXPECT_EQ(scene.manager->state, PinataStates::CollectToffee);
    ASSERT_EQ(scene.manager->GetCollectableToffeeList().size(), 3u);
    for (const game::Toffee* t : scene.manager->GetCollectableToffeeList())
        EXPECT_FLOAT_EQ(t->transform().localPosition().y, pinataY);
    scene.world().StepSeconds(1.5);
    scene.TouchCeiling();
    EXPECT_EQ(Released(), 3);
    // This makes 2.05 s since the first contact but 0.55 s since the refused one: a refused
    // contact must not restart the cooldown.
    scene.world().StepSeconds(0.55);
    scene.TouchCeiling();
    EXPECT_EQ(Released(), 6);

    // With 10 s or less left a contact releases nothing; from 9 s it marks the burst as silent.
    scene.world().StepSeconds(2.1);
    // The wait before this clears the cooldown, so the time left is what stops the release. No
    // frame runs from here on, which keeps the manager from starting the burst at under 10 s.
    scene.SetTimeLeft(9.5f);
    scene.TouchCeiling();
    EXPECT_EQ(Released(), 6);
    EXPECT_FALSE(scene.pinata->burstPinataCollidingTop);
    scene.SetTimeLeft(9.0f);
    scene.TouchCeiling();
    EXPECT_EQ(Released(), 6);
    EXPECT_TRUE(scene.pinata->burstPinataCollidingTop);
}

TEST_F(PinataRules, GoesBackToHitPinataOnlyWhenEveryCandyIsCollected) {
    scene.HitPinata(Player(), 250.0f);
    scene.world().Step(1);
    std::vector<game::Toffee*> candies = scene.manager->GetCollectableToffeeList();
    ASSERT_EQ(candies.size(), 2u);
    scene.SetTimeLeft(30.0f);
    scene.world().StepSeconds(2.1);
    scene.TouchCeiling();  // a second wait for collection runs beside the first
    // A copy, so the loop walks a fixed set of candies even if the manager's list changes as they
    // are collected. It stops one short, leaving the last candy to bring the state change.
    const std::vector<game::Toffee*> all = scene.manager->GetCollectableToffeeList();
    for (size_t i = 0; i + 1 < all.size(); ++i) {
        all[i]->CollectToffee();
        scene.world().Step(2);
        EXPECT_EQ(scene.manager->state, PinataStates::CollectToffee) << "after " << i + 1 << " collected";
    }
    all.back()->CollectToffee();
    scene.world().Step(1);
    EXPECT_EQ(scene.manager->state, PinataStates::HitPinata);
    // Both waits, the hit's and the ceiling's, must have ended, not just the one that changed the
    // state.
    EXPECT_EQ(scene.manager->pendingCollectionWaits(), 0);
}

// The burst, spoken or silent, seen frame by frame with a recording audio manager in the scene.
struct BurstCase {
    const char* name;
    bool lateCeilingContact;
};

class Burst : public PinataRules, public ::testing::WithParamInterface<BurstCase> {
protected:
    // The audio manager has to exist before the base SetUp starts the round. It is built inactive
    // so that its mixer and clips are in place when it becomes active.
    void SetUp() override {
        eng::Prefs::UseMemory();
        eng::GameObject& object = eng::GameObject::CreateInactive("AudioManager");
        auto& audio = object.AddComponent<game::AudioManager>();
        game::AudioSetup::BuildMixer(audio);
        using eng::test::ToneClip;
        audio.clips = {{game::ClipType::pinataExplodesP1, ToneClip("pinataExplodesP1", 0.2), 1.0f, false},
                       {game::ClipType::pinataExplodesP2, ToneClip("pinataExplodesP2", 0.2), 1.0f, false}};
        object.SetActive(true);
        PinataRules::SetUp();
    }
    int OneShots(const std::string& clip) const {
        const auto& rec = eng::AudioSystem::Get().recording();
        return static_cast<int>(std::count_if(rec.begin(), rec.end(), [&](const eng::AudioEvent& e) {
            return e.kind == eng::AudioEvent::Kind::PlayOneShot && e.clip == clip;
        }));
    }
    // A missing mesh also reads as hidden, so a hidden result counts for something only together
    // with the later checks that want the body shown.
    bool BodyShown() const {
        auto* mesh = scene.pinata->pinata->GetComponentInChildren<eng::MeshRenderer>(true);
        return mesh && mesh->enabled();
    }
};

// Follows the timeline in order: burst mode at 10 s left, 2 s of blinking, a 0.2 s pause, then the
// burst in a single frame.
TEST_P(Burst, TenSecondsLeftBlinkTwoSecondsBurstAllCandiesAtOnce) {
    const BurstCase& c = GetParam();
    scene.SetTimeLeft(10.3f);
    ASSERT_TRUE(scene.world().StepUntil([&] { return scene.manager->state == PinataStates::BurstMode; }, 60));
    const float left = scene.round->GetTimer();
    EXPECT_LE(left, 10.0f);
    // The timer can be up to one frame below 10 when it crosses and one more when the manager
    // acts. Half a frame is added for rounding, which puts the limit near 9.958.
    EXPECT_GT(left, 10.0f - 2.5f / 60.0f);  // seen by the manager one frame earlier
    EXPECT_FALSE(BodyShown());  // the blink starts hidden
    const float blinkStart = eng::Time::time;

    bool toggledOn = false;
    bool lateContactMade = false;
    // The 3 s limit ends the loop if the blinking never finishes; the assertion after it then
    // reports that.
    while (!scene.pinata->doneBlinking && eng::Time::time - blinkStart < 3.0f) {
        scene.world().Step(1);
        toggledOn = toggledOn || BodyShown();
        // At 9 s left the blink is about half done, so the contact falls inside it. It is made
        // once.
        if (c.lateCeilingContact && !lateContactMade && scene.round->GetTimer() <= 9.0f) {
            scene.TouchCeiling();
            lateContactMade = true;
        }
    }
    ASSERT_TRUE(scene.pinata->doneBlinking);
    EXPECT_TRUE(toggledOn);
    EXPECT_NEAR(eng::Time::time - blinkStart, 2.0f, 1.5f / 60.0f);
    EXPECT_TRUE(BodyShown());
    EXPECT_TRUE(PinataScene::Active(scene.manager->burstToffee_Arr).empty());

    const float doneAt = eng::Time::time;
    float pinataY = 0.0f;
    while (PinataScene::Active(scene.manager->burstToffee_Arr).empty() && eng::Time::time - doneAt < 1.0f) {
        // Refreshed before every step, so it ends up holding the height just before the frame in
        // which the candies appear.
        pinataY = scene.pinata->transform().localPosition().y;
        scene.world().Step(1);
    }
    EXPECT_NEAR(eng::Time::time - doneAt, 0.2f, 1.5f / 60.0f);
    const auto burst = PinataScene::Active(scene.manager->burstToffee_Arr);
    EXPECT_EQ(static_cast<int>(burst.size()), game::VurizoDorozScene::kBurstCandies);  // all in one frame
    EXPECT_EQ(scene.manager->state, PinataStates::CollectToffee);
    EXPECT_FALSE(scene.pinata->gameObject().activeSelf());
    EXPECT_TRUE(scene.pinata->burst_confetti->IsPlaying());
    for (const game::Toffee* t : burst) {
        const float y = t->transform().localPosition().y;
        // The silent burst places its candies exactly at the pinata's height, as a ceiling contact
        // does; the spoken one spreads them upwards, as a hit does.
        if (c.lateCeilingContact) {
            EXPECT_FLOAT_EQ(y, pinataY);
        } else {
            EXPECT_GE(y, pinataY - 1e-4f);
            EXPECT_LE(y, pinataY + game::Toffee::kSpreadHeight + 1e-4f);
        }
    }
    const bool spoken = !c.lateCeilingContact;
    // A spoken burst hides the rope and plays both clips once; a silent one leaves the rope
    // showing and plays neither.
    EXPECT_EQ(scene.pinata->ropeGroup->activeSelf(), !spoken);
    EXPECT_EQ(OneShots("pinataExplodesP1"), spoken ? 1 : 0);
    EXPECT_EQ(OneShots("pinataExplodesP2"), spoken ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Burst,
                         ::testing::Values(BurstCase{"Spoken", false}, BurstCase{"SilentAfterLateCeilingContact", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pinata_test
