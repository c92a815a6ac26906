/*
 * Holds a contestant's ragdoll bodies kinematic while its animation plays, then releases them to
 * the simulation. Start gathers the bodies and launches a waiting routine; ActivateRagDoll can cut
 * that wait short and make the same switch at once.
 */
#include "game/characters/RagDollActivationHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/CharacterHandler.h"
#include "game/core/GameplayState.h"
#include "game/core/MiniGameCommonController.h"

namespace game {
namespace {

bool RoundInPlay() {
    return MiniGameCommonController::instance &&
           MiniGameCommonController::instance->state == GameplayState::GameplayInProgress;
}

bool PrimaryPressBegan() {
    if (eng::Input::GetMouseButtonDown(0)) return true;
    for (const eng::Touch& touch : eng::Input::touches())
        if (touch.phase == eng::TouchPhase::Began) return true;
    return false;
}

}  // namespace

void RagDollActivationHandler::Start() {
    characterHandler = GetComponent<CharacterHandler>();
    isIdle = true;
    bodies.clear();
    // Without a root set in the scene, the search starts at this object's own transform.
    eng::Transform* root = ragdollRoot ? ragdollRoot.get() : &transform();
    for (eng::Rigidbody* body : root->gameObject().GetComponentsInChildren<eng::Rigidbody>(true)) bodies.emplace_back(body);
    SetIsKinematic(true);
    if (animationController) animationController->SetEnabled(true);
    waiting_ = StartCoroutine(WaitForPlay(), "WaitForPlay");
}

eng::Routine RagDollActivationHandler::WaitForPlay() {
    co_await eng::WaitUntil(RoundInPlay);
    // Reached only once play has begun, so a tap during the count-down does not release the
    // player. A contestant without a character handler is released without a tap.
    if (characterHandler && characterHandler->playerType == PlayerType::player) co_await eng::WaitUntil(PrimaryPressBegan);
    if (animationController) animationController->SetEnabled(false);
    SetIsKinematic(false);
}

void RagDollActivationHandler::ActivateRagDoll() {
    if (!isIdle) return;
    // Cancels the wait, so a later tap cannot repeat the switch.
    StopCoroutine(waiting_);
    if (animationController) animationController->SetEnabled(false);
    SetIsKinematic(false);
    isIdle = false;
}

void RagDollActivationHandler::SetIsKinematic(bool value) {
    for (const auto& body : bodies)
        if (body) body->SetIsKinematic(value);
}

}  // namespace game
