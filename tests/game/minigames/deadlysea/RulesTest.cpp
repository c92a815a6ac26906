// Duvero Vev's rules: lives and pops, the early ends, hits outside play, the spikes' rise and
// the actors pushed back at the end.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/CommonUIController.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/deadlysea/DeadlySeaController.h"
#include "game/minigames/deadlysea/FishController.h"
#include "game/minigames/deadlysea/MoveUp.h"
#include "engine/ui/Label.h"
#include "tests/game/minigames/deadlysea/SeaScene.h"

namespace sea_test {
namespace {

using game::GameplayState;

// Gives an empty text when the HUD or its label is missing, so a comparison fails with a readable
// message instead of dereferencing null.
std::string RoundOverText(const SeaScene& s) {
    auto* hud = s.round->commonUIController.get();
    return hud && hud->roundOverText ? hud->roundOverText->text : "";
}

// Contestants start with five lives, so the fifth hit brings the score to 0, switches the object
// off and lowers the count from 4 to 3. The player and two opponents remain, which is why the
// round continues.
TEST(DeadlySeaRules, FiveHitsPopAnAIContestantAndTheRoundGoesOn) {
    SeaScene scene;
    ASSERT_TRUE(scene.StartPlay());
    for (int i = 0; i < 5; ++i) scene.sea->AssignScore(scene.contestants[1]);
    EXPECT_EQ(scene.sea->AI1Score, 0);
    EXPECT_FALSE(scene.contestants[1]->activeSelf());
    EXPECT_EQ(scene.sea->playersCount, 3);
    scene.sea->AssignScore(scene.contestants[1]);  // nothing below zero, no second pop
    EXPECT_EQ(scene.sea->AI1Score, 0);
    EXPECT_EQ(scene.sea->playersCount, 3);
    scene.world().Step(3);
    EXPECT_EQ(scene.round->state, GameplayState::GameplayInProgress);
}

TEST(DeadlySeaRules, TheFifthHitOnThePlayerEndsTheRoundAtOnceAsALoss) {
    SeaScene scene;
    ASSERT_TRUE(scene.StartPlay());
    for (int i = 0; i < 5; ++i) scene.sea->AssignScore(scene.contestants[0]);
    EXPECT_EQ(scene.sea->playerScore, 0);
    EXPECT_FALSE(scene.contestants[0]->activeSelf());
    // The state and the text are checked after two frames, which gives the round time to react to
    // the pop.
    scene.world().Step(2);
    EXPECT_EQ(scene.round->state, GameplayState::GameOver);
    EXPECT_EQ(RoundOverText(scene), "Instant Loss!");
}

// Fifteen hits take out all three opponents and bring the count from 4 to 1. With the player as
// the one left, the round ends early as a win.
TEST(DeadlySeaRules, TheLastSurvivorWinsAtOnce) {
    SeaScene scene;
    ASSERT_TRUE(scene.StartPlay());
    for (int ai = 1; ai <= 3; ++ai)
        for (int i = 0; i < 5; ++i) scene.sea->AssignScore(scene.contestants[size_t(ai)]);
    EXPECT_EQ(scene.sea->playersCount, 1);
    scene.world().Step(2);
    EXPECT_EQ(scene.round->state, GameplayState::GameOver);
    EXPECT_EQ(RoundOverText(scene), "Instant Win!");
}

// Covers both sides of play: the countdown before it and the time after the round has been played
// out.
TEST(DeadlySeaRules, HitsOutsidePlayCostNothing) {
    SeaScene scene;
    scene.world().Step(10);
    ASSERT_EQ(scene.round->state, GameplayState::InitialCountDown);
    scene.sea->AssignScore(scene.contestants[0]);
    scene.sea->AssignScore(scene.contestants[2]);
    EXPECT_EQ(scene.sea->playerScore, 5);
    EXPECT_EQ(scene.sea->AI2Score, 5);
    ASSERT_TRUE(scene.StartPlay());
    ASSERT_TRUE(scene.PlayOut());
    // Taken as the baseline because the contestant may have lost lives while the round ran, so a
    // fixed 5 could not be expected.
    const int after = scene.sea->AI3Score;
    scene.sea->AssignScore(scene.contestants[3]);
    EXPECT_EQ(scene.sea->AI3Score, after);
}

// The timer's whole part is 50 from 9 s of play to 10 s: the spikes rise a second after each of
// those frames, stand armed, and sink 2.5 s after each rise began (so from 13.5 s on).
TEST(DeadlySeaRules, SpikesRiseASecondAfterAMultipleOfTenAndSinkAgain) {
    SeaScene scene;
    ASSERT_TRUE(scene.StartPlay());
    auto* spike = eng::GameObject::Find("Spike (5)");
    ASSERT_NE(spike, nullptr);
    auto* box = spike->GetComponent<eng::BoxCollider>();
    // At 9.9 seconds the rise has been triggered but its one-second delay is not over, so the
    // spike is still down and its box is off.
    scene.world().StepSeconds(9.9);
    EXPECT_LT(spike->transform().position().y, game::MoveUp::kLoweredHeight + 0.05f);
    EXPECT_FALSE(box->enabled());
    // Triggers between 9 and 10 seconds start rises between 10 and 11, and the first sinking
    // follows at 12.5. At 11.7 the spike is therefore up and armed.
    scene.world().StepSeconds(1.8);  // 11.7 s
    EXPECT_GT(spike->transform().position().y, game::MoveUp::kRaisedHeight);
    EXPECT_TRUE(box->enabled());
    // By 14.2 seconds the last sinking has begun as well, and the box is off before the spike is
    // fully down. The height is checked later, at 15.5 seconds.
    scene.world().StepSeconds(2.5);  // 14.2 s
    EXPECT_FALSE(box->enabled());
    scene.world().StepSeconds(1.3);
    EXPECT_LT(spike->transform().position().y, game::MoveUp::kLoweredHeight + 0.05f);
}

TEST(DeadlySeaRules, AtTheEndEveryActorSitsAtTheBackDepth) {
    SeaScene scene;
    ASSERT_TRUE(scene.StartPlay());
    // Popping the player is the quickest way to end the round.
    for (int i = 0; i < 5; ++i) scene.sea->AssignScore(scene.contestants[0]);
    scene.world().Step(3);
    ASSERT_EQ(scene.round->state, GameplayState::GameOver);
    // Starts at 1 because contestant 0 has just been popped and is inactive. The fish and one of
    // the spikes are checked for the same depth below.
    for (int i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(scene.contestants[size_t(i)]->transform().position().z, 333.06f);
    EXPECT_FLOAT_EQ(scene.fish->transform().position().z, 333.06f);
    EXPECT_FLOAT_EQ(eng::GameObject::Find("Spike (0)")->transform().position().z, 333.06f);
}

}  // namespace
}  // namespace sea_test
