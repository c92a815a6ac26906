// The contestants' ragdolls in Rozeri Zirod: held by their idle pose during the count-down, the
// opponent's let go the frame play begins, the player's at its first tap (whose jump is not lost),
// anyone's at once when something hits a part of theirs not tagged "agent".
#include <gtest/gtest.h>


#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Screen.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/CharacterRagdoll.h"
#include "game/characters/RagDollActivationHandler.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/soccer/AIController.h"
#include "game/minigames/soccer/Human.h"
#include "game/minigames/soccer/PlayerController.h"
#include "tests/game/minigames/soccer/SoccerScene.h"

namespace soccer_test {
namespace {

using game::GameplayState;
using game::RagDollActivationHandler;

RagDollActivationHandler& HandlerOf(game::Human& human) {
    auto* h = human.GetComponentInChildren<RagDollActivationHandler>();
    EXPECT_NE(h, nullptr);
    return *h;
}

void ThrowPebble(const glm::vec3& from, const glm::vec3& velocity) {
    eng::GameObject& pebble = eng::GameObject::Create("Pebble");
    pebble.transform().SetPosition(from);
    pebble.AddComponent<eng::SphereCollider>().SetRadius(0.2f);
    auto& body = pebble.AddComponent<eng::Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity(velocity);
}

bool AllKinematic(const game::Human& human, bool value) {
    for (const auto& body : human.rigidBodyObjects)
        if (!body || body->isKinematic() != value) return false;
    return !human.rigidBodyObjects.empty();
}

TEST(RagdollActivation, OpponentIsSimulatedFromTheFramePlayBeginsThePlayerFromItsFirstTap) {
    SoccerScene scene;
    scene.world().Step(2);
    EXPECT_TRUE(AllKinematic(*scene.opponent, true));
    EXPECT_TRUE(AllKinematic(*scene.player, true));
    auto* animator = HandlerOf(*scene.opponent).animationController.get();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->enabled());

    ASSERT_TRUE(scene.world().StepUntil([&] { return scene.round->state == GameplayState::GameplayInProgress; }, 900));
    EXPECT_TRUE(AllKinematic(*scene.opponent, false)) << "the frame play began";
    EXPECT_FALSE(animator->enabled());
    // Nothing may touch the player meanwhile (a touch would let it go too).
    scene.opponentAI->SetEnabled(false);
    scene.ballBody->SetIsKinematic(true);
    scene.world().StepSeconds(1.0);
    EXPECT_TRUE(AllKinematic(*scene.player, true)) << "held until the first tap";

    eng::Input::Current().scripted().Tap(eng::Screen::width * 0.8f, eng::Screen::height * 0.45f);
    scene.world().Step(1);
    EXPECT_TRUE(AllKinematic(*scene.player, false));
    // That first tap's jump went out on the freed body.
    EXPECT_GT(scene.player->rigidBody->velocity().x, 5.0f);
    EXPECT_GT(scene.player->isJump, 0.2f);
}

TEST(RagdollActivation, FirstKeyPressLetsTheRagdollGoAndJumps) {
    SoccerScene scene;
    ASSERT_TRUE(scene.StartPlay());
    scene.world().StepSeconds(0.5);
    ASSERT_TRUE(AllKinematic(*scene.player, true));
    eng::Input::Current().scripted().PressKey(eng::KeyCode::A);
    scene.world().Step(1);
    EXPECT_TRUE(AllKinematic(*scene.player, false));
    EXPECT_FLOAT_EQ(scene.player->rigidBody->velocity().x, -10.0f);
}

TEST(RagdollActivation, AHitOnThePlayerDuringTheCountDownLetsItGoAndCancelsTheWait) {
    SoccerScene scene;
    scene.world().Step(5);
    ASSERT_EQ(scene.round->state, GameplayState::InitialCountDown);
    RagDollActivationHandler& handler = HandlerOf(*scene.player);
    // Throw a pebble at the player's head (the ball is held still until play).
    const glm::vec3 head = handler.GetComponent<game::CharacterRagdoll>()->body(game::CharacterBone::Head)->position();
    ThrowPebble(head + glm::vec3(1.2f, 0.0f, 0.0f), {-12.0f, 0.0f, 0.0f});
    ASSERT_TRUE(scene.world().StepUntil([&] { return !handler.isIdle; }, 60));
    EXPECT_EQ(scene.round->state, GameplayState::InitialCountDown);
    EXPECT_TRUE(AllKinematic(*scene.player, false));
    // The wait was cancelled: play beginning does not hand the body over again (nothing to see),
    // and the opponent, hit by nothing, is still held.
    EXPECT_TRUE(AllKinematic(*scene.opponent, true));
}

TEST(RagdollActivation, AHitOnAnAgentPartDoesNotLetItGo) {
    SoccerScene scene;
    scene.world().Step(5);
    RagDollActivationHandler& handler = HandlerOf(*scene.opponent);
    const glm::vec3 head = handler.GetComponent<game::CharacterRagdoll>()->body(game::CharacterBone::Head)->position();
    ThrowPebble(head + glm::vec3(-1.2f, 0.0f, 0.0f), {12.0f, 0.0f, 0.0f});
    scene.world().StepSeconds(0.5);
    EXPECT_EQ(scene.round->state, GameplayState::InitialCountDown);
    EXPECT_TRUE(handler.isIdle);
    EXPECT_TRUE(AllKinematic(*scene.opponent, true));
}

}  // namespace
}  // namespace soccer_test
