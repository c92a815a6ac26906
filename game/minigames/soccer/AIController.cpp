/*
 * Decides during play whether the contestant jumps toward the ball's side. The isJump cooldown
 * limits the jumps and aiReady spaces the decisions, so a jump needs both to allow it.
 */
#include "game/minigames/soccer/AIController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/soccer/Human.h"

namespace game {

void AIController::Jump(int direction, float force) {
    if (isJump < 0.0f && human) {
        human->Jump(direction);
        isJump = force;
    }
}

void AIController::FixedUpdate() {
    const auto& round = MiniGameCommonController::instance;
    if (!round || round->GetGameplayState() != GameplayState::GameplayInProgress) return;
    isJump -= eng::Time::fixedDeltaTime;
    // Every step of the opening phase starts its own end; the first to finish ends the phase.
    if (aiSmallJumps) StartCoroutine(EndOpeningPhase());
    if (!aiReady || !human || !target) return;

    const glm::vec3 me = human->BodyPosition();
    const glm::vec3 ball = target->position();
    // A ball level with the body or below it starts no pause, so the next step looks again.
    if (!(me.y < ball.y)) return;
    const float cooldown = aiSmallJumps ? kOpeningCooldown : kNormalCooldown;
    if (me.x < ball.x) Jump(1, cooldown);
    if (me.x > ball.x) Jump(-1, cooldown);
    // The pause follows even when no jump came of the decision. Under the 0.9 s cooldown,
    // decisions near 0.2 to 0.8 s are refused and the one near 1 s can jump.
    StartCoroutine(PauseDecisions());
}

eng::Routine AIController::EndOpeningPhase() {
    co_await eng::WaitForSeconds(kOpeningPhaseSeconds);
    aiSmallJumps = false;
}

eng::Routine AIController::PauseDecisions() {
    aiReady = false;
    co_await eng::WaitForSeconds(kDecisionPause);
    aiReady = true;
}

}  // namespace game
