/*
 * Steers a contestant by calling its Jump toward the pinata or a candy. FixedUpdate reads the
 * manager's state to choose the goal, and makes a decision only when aiReady is set. Two separate
 * brakes apply: isJump spaces the jumps, and readyAt_ spaces the decisions, with LateUpdate ending
 * the pause.
 */
#include "game/minigames/pinata/PinataPanicAIController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/minigames/pinata/Pinata.h"
#include "game/minigames/pinata/PinatapanicManager.h"
#include "game/minigames/pinata/Toffee.h"
#include "game/minigames/soccer/Human.h"

namespace game {
namespace {
constexpr float kTimeTolerance = 1e-6f;
}

void PinataPanicAIController::Jump(int direction, float force) {
    if (isJump < 0.0f && human) {
        human->Jump(direction);
        isJump = force;
    }
}

void PinataPanicAIController::Start() {
    pinatapanicManager = PinatapanicManager::instance;
    if (pinatapanicManager && pinatapanicManager->pinata) pinata = &pinatapanicManager->pinata->transform();
    openingEndsAt_ = eng::Time::time + kOpeningPhaseSeconds;
    openingPending_ = true;
}

void PinataPanicAIController::LateUpdate() {
    const float now = eng::Time::time + kTimeTolerance;
    if (openingPending_ && now >= openingEndsAt_) {
        openingPending_ = false;
        aiSmallJumps = false;
        // Drops what is left of a long opening cooldown; the next step in play takes it below 0
        // and allows a jump.
        isJump = 0.0f;
    }
    if (!aiReady && now >= readyAt_) aiReady = true;
}

void PinataPanicAIController::FixedUpdate() {
    if (!pinatapanicManager || pinatapanicManager->GetStartSessionStatus() != GameplayState::GameplayInProgress)
        return;
    // Runs before the aiReady test, so the cooldown also shrinks during the decision pause.
    isJump -= eng::Time::fixedDeltaTime;
    switch (pinatapanicManager->GetPinataState()) {
        case PinataStates::HitPinata:
            reachPinata = true;
            reachToffee = false;
            break;
        case PinataStates::CollectToffee:
            reachPinata = false;
            reachToffee = true;
            break;
        case PinataStates::SpawnToffee:
        case PinataStates::BurstMode: break;  // keeps chasing what it chased
    }
    if (!aiReady || !human) return;

    const glm::vec3 me = human->BodyPosition();
    if (reachPinata) {
        if (pinata) {
            const glm::vec3 target = pinata->position();
            if (me.y < target.y) {
                const float cooldown = aiSmallJumps ? kOpeningCooldown : kNormalCooldown;
                // Straight below the pinata, with equal x, neither test passes and no jump is
                // made.
                if (me.x < target.x) Jump(1, cooldown);
                if (me.x > target.x) Jump(-1, cooldown);
            }
        }
    } else if (reachToffee) {
        // The loop runs on, but a successful jump sets the cooldown, so Jump refuses the candies
        // after it.
        for (const Toffee* toffee : pinatapanicManager->GetCollectableToffeeList()) {
            const glm::vec3 candy = toffee->transform().position();
            if (!(candy.y > me.y)) continue;
            if (me.x < candy.x) Jump(1, kNormalCooldown);
            if (me.x > candy.x) Jump(-1, kNormalCooldown);
        }
    }
    // The decision pause.
    aiReady = false;
    // The pause follows every decision, including one that led to no jump.
    readyAt_ = eng::Time::time + kDecisionPause;
}

}  // namespace game
