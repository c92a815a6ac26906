// The candy: not collectable for 0.7 s after release, collected by the first touch of a contestant
// during play only, its speed rule (a zero component keeps its speed) and its depth held in play.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/pinata/Pinata.h"
#include "game/minigames/pinata/PinataPanicPlayerController.h"
#include "game/minigames/pinata/PinatapanicManager.h"
#include "game/minigames/pinata/Toffee.h"
#include "game/minigames/soccer/Human.h"
#include "tests/game/minigames/pinata/PinataScene.h"

namespace pinata_test {
namespace {

using game::GameplayState;

// Each test starts in play with one candy already released by a single hit of 50. SetUp asserts
// that exactly one is collectable, so front() can't read an empty list.
class Candy : public ::testing::Test {
protected:
    PinataScene scene;
    game::Toffee* candy = nullptr;
    float releasedAt = 0.0f;
    void SetUp() override {
        ASSERT_TRUE(scene.StartPlay());
        scene.Freeze();
        scene.world().StepSeconds(0.1);
        scene.HitPinata(scene.player->gameObject(), 50.0f);
        scene.world().Step(1);
        ASSERT_EQ(scene.manager->GetCollectableToffeeList().size(), 1u);
        candy = scene.manager->GetCollectableToffeeList().front();
        // Read right after the step that released the candy, so the wait measured later can be off
        // by about a frame.
        releasedAt = eng::Time::time;
    }
    int ShownEffects() const {
        int n = 0;
        for (const auto& vfx : scene.manager->toffeeCollectVFX_Arr) n += vfx->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(Candy, ATouchWithinPointSevenSecondsCollectsNothingTheFirstTouchAfterwardsScores) {
    scene.world().StepSeconds(0.5);
    scene.Touch(*candy, scene.player->gameObject());
    EXPECT_TRUE(candy->gameObject().activeSelf());
    EXPECT_EQ(scene.manager->playerScore, 0);

    // About 0.2 s of the 0.7 s wait is left here, so 60 steps is only a cap that stops a candy
    // that never becomes valid from hanging the test.
    ASSERT_TRUE(scene.world().StepUntil([&] { return candy->validCollection; }, 60));
    EXPECT_NEAR(eng::Time::time - releasedAt, game::Toffee::kValidSeconds, 1.5f / 60.0f);
    ASSERT_TRUE(candy->gameObject().activeSelf());
    scene.Touch(*candy, scene.player->gameObject());
    EXPECT_FALSE(candy->gameObject().activeSelf());
    EXPECT_EQ(scene.manager->playerScore, 1);
    EXPECT_EQ(scene.manager->opponentScore, 0);
    EXPECT_TRUE(scene.manager->GetCollectableToffeeList().empty());
    EXPECT_EQ(ShownEffects(), 1);
    scene.Touch(*candy, scene.opponent->gameObject());  // gone: nobody else collects it
    EXPECT_EQ(scene.manager->opponentScore, 0);
}

TEST_F(Candy, TheOpponentCollectsTooButNothingIsCollectedOnceTheRoundIsOver) {
    scene.world().StepSeconds(2.0);
    scene.HitPinata(scene.opponent->gameObject(), 500.0f);
    scene.world().Step(1);
    // auto makes a copy, so the pointers picked below keep their places even when collecting a
    // candy changes the manager's list.
    const auto released = scene.manager->GetCollectableToffeeList();
    ASSERT_GE(released.size(), 3u);
    // Counted from the end: with 3 candies these are entries 0 and 1, which is why the size is
    // asserted first.
    game::Toffee* first = released[released.size() - 3];
    game::Toffee* second = released[released.size() - 2];
    ASSERT_TRUE(scene.world().StepUntil([&] { return second->validCollection; }, 60));
    // Scores are compared with these readings rather than with zero, so points gained earlier
    // don't matter.
    const int player = scene.manager->playerScore, opponent = scene.manager->opponentScore;
    scene.Touch(*first, scene.opponent->gameObject());
    EXPECT_EQ(scene.manager->opponentScore, opponent + 1);
    EXPECT_FALSE(first->gameObject().activeSelf());

    // The second candy is already valid by now, so only the end of the round can explain why the
    // touch is refused.
    scene.round->SetGameState(GameplayState::GameOver);
    scene.Touch(*second, scene.player->gameObject());
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_EQ(scene.manager->playerScore, player);
}

// storedX and storedY are the speeds remembered from earlier steps, used when a velocity component
// is zero.
struct SpeedCase {
    const char* name;
    glm::vec3 velocity;  // what the candy moves at when the step begins
    float storedX, storedY;
    glm::vec2 expected;
};

class SpeedRule : public Candy, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedRule, HoldsEachAxisAtFullSpeedAndAZeroComponentKeepsItsLastSpeed) {
    const SpeedCase& c = GetParam();
    eng::Rigidbody& body = *candy->rigidBody;
    // In the first 0.2 s the candy moves freely.
    body.SetVelocity({7.0f, 3.0f, 0.0f});
    // Called directly and read back at once, so no physics step can alter the velocity in between.
    candy->FixedUpdate();
    EXPECT_FLOAT_EQ(body.velocity().x, 7.0f);

    scene.world().StepSeconds(0.25);
    // Set after the stepping, so that nothing run during those 0.25 s can overwrite the case's
    // stored speeds.
    candy->clampXVelocity = c.storedX;
    candy->clampYVelocity = c.storedY;
    body.SetVelocity(c.velocity);
    candy->FixedUpdate();
    const glm::vec3 v = body.velocity();
    EXPECT_FLOAT_EQ(v.x, c.expected.x);
    EXPECT_FLOAT_EQ(v.y, c.expected.y);
    EXPECT_FLOAT_EQ(v.z, 0.0f);
}

// In ZeroYKeepsUpward, x = -2 becomes -4 although 4 is stored, while y = 0 takes the stored 4.
// Diagonal also starts with z = 0.5, which must end at 0.
INSTANTIATE_TEST_SUITE_P(
    Steps, SpeedRule,
    ::testing::Values(SpeedCase{"Diagonal", {1.0f, -9.0f, 0.5f}, 0.0f, 0.0f, {4.0f, -4.0f}},
                      SpeedCase{"ZeroYKeepsUpward", {-2.0f, 0.0f, 0.0f}, 4.0f, 4.0f, {-4.0f, 4.0f}},
                      SpeedCase{"ZeroYKeepsDownward", {3.0f, 0.0f, 0.0f}, -4.0f, -4.0f, {4.0f, -4.0f}},
                      SpeedCase{"ZeroXKeepsItsSide", {0.0f, 2.0f, 0.0f}, -4.0f, -4.0f, {-4.0f, 4.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CandyInPlay, StaysAtThePinatasDepthWhateverItHits) {
    PinataScene scene(/*autoplay=*/true, 3);
    ASSERT_TRUE(scene.StartPlay());
    // Read once, so every candy is held to the depth at the start of play.
    const float depth = scene.pinata->transform().localPosition().z;
    // Counts candies per frame, so one candy in play for 10 frames adds 10. Without it, the test
    // would pass when the loop body never ran.
    int checked = 0;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        scene.world().Step(1);
        for (const game::Toffee* t : scene.manager->GetCollectableToffeeList()) {
            ASSERT_NEAR(t->transform().localPosition().z, depth, 1e-4f);
            ASSERT_NEAR(t->rigidBody->velocity().z, 0.0f, 1e-4f);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no candy was in play";
}

}  // namespace
}  // namespace pinata_test
