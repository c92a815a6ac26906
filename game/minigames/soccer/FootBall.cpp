/*
 * Keeps the ball in play and turns goals into points. Contacts update playerBall, a goal contact
 * reads it to choose the scorer, and ResetBall starts a timed sequence that returns the ball to
 * the kick-off point. SetInPlay is the shared switch for collisions and physics, and resetting_
 * keeps KickOff from cutting that sequence short. Update works apart from this, limiting the speed
 * and freeing a resting ball.
 */
#include "game/minigames/soccer/FootBall.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/soccer/SoccerManager.h"
#include "game/ui/AudioManager.h"

namespace game {
namespace {
const std::string kResetRoutine = "BallReset";
}  // namespace

void FootBall::Awake() {
    gameObject().layer = kLayer;
    eng::Physics::IgnoreLayerCollision(kLayer, kLegsLayer);
}

void FootBall::OnCollisionEnter(const eng::Collision& collision) {
    if (!collision.gameObject) return;
    const eng::GameObject& other = *collision.gameObject;
    if (other.CompareTag("Player")) {
        if (isHitTheBallSfxPlayed) {
            isHitTheBallSfxPlayed = false;
            if (AudioManager::instance) AudioManager::instance->PlayOneShot(ClipType::hitBall);
            Invoke([this] { isHitTheBallSfxPlayed = true; }, kKickSoundRearm, "RearmKickSound");
        }
        playerBall = true;
    } else if (other.CompareTag("agent")) {
        playerBall = false;
    }

    const auto& round = MiniGameCommonController::instance;
    if (other.CompareTag("goalTop") && round &&
        round->GetGameplayState() == GameplayState::GameplayInProgress) {
        round->HandleHapticResponse();
        ResetBall();
        // ResetBall has already run, but its sequence clears playerBall only after the 1 s delay,
        // so the last touch is still known here. It alone decides who scores.
        if (playerBall) {
            if (AudioManager::instance) {
                AudioManager::instance->PlayOneShot(ClipType::ballInNet);
                AudioManager::instance->PlayOneShot(ClipType::crowdCheerForGoal);
                AudioManager::instance->PlayVOClip(VoiceOverType::scoreSoccerGoal);
            }
            if (soccerManager) soccerManager->UpdateScoreOnGamePlayHud(true);
        } else {
            if (soccerManager) soccerManager->UpdateScoreOnGamePlayHud(false);
        }
    }
}

void FootBall::Update() {
    if (!rigidBody) return;
    const glm::vec3 v = rigidBody->velocity();
    const float speed = glm::length(v);
    // Scales all axes alike, so the direction stays: (12, 16, 0) has speed 20 and becomes (8.4,
    // 11.2, 0) at the limit of 14.
    if (speed > maximumVelocity && speed > 0.0f) rigidBody->SetVelocity(v * (maximumVelocity / speed));

    const glm::vec3 position = transform().position();
    const glm::vec3 moved = position - lastAIFbxRootPosition;
    // The reference point moves only after 0.5 units of travel, so a ball jittering or creeping
    // within that radius still counts as resting.
    if (glm::dot(moved, moved) >= kStuckDistanceSq) {
        lastAIFbxRootPosition = position;
        lastPositionTime = eng::Time::time;
    } else if (eng::Time::time - lastPositionTime > kStuckSeconds) {
        // The offset used as a velocity would cover the distance in about a second without
        // gravity: from (3, 1, 1.2) it is (-3, 4, 0). Restarting the clock gives the throw 3 s to
        // work before the next one.
        rigidBody->SetVelocity(kUnstickPoint - position);
        lastPositionTime = eng::Time::time;
    }
}

void FootBall::SetInPlay(bool inPlay) {
    if (!rigidBody) return;
    if (!inPlay) {
        rigidBody->SetVelocity(glm::vec3(0.0f));
        rigidBody->SetAngularVelocity(glm::vec3(0.0f));
    }
    rigidBody->SetDetectCollisions(inPlay);
    rigidBody->SetIsKinematic(!inPlay);
}

void FootBall::ResetBall() {
    SetInPlay(false);
    // (A name short enough to need no heap: a goal in play allocates nothing.)
    StopCoroutine(kResetRoutine);
    StartCoroutine(ResetBallSequence(), kResetRoutine);
}

void FootBall::HoldForKickOff() {
    SetInPlay(false);
    transform().SetLocalPosition(kResetPosition);
    playerBall = false;
}

void FootBall::KickOff() {
    if (!resetting_) SetInPlay(true);
}

eng::Routine FootBall::ResetBallSequence() {
    resetting_ = true;
    co_await eng::WaitForSeconds(kResetDelay);
    transform().SetLocalPosition(kResetPosition);
    playerBall = false;
    // Blink: start hidden, toggle whenever more than 0.1 s have passed since the last toggle.
    bool visible = false;
    if (ball) ball->SetActive(false);
    float elapsed = 0.0f, sinceToggle = 0.0f;
    while (elapsed < kBlinkSeconds) {
        co_await eng::NextFrame();
        elapsed += eng::Time::deltaTime;
        sinceToggle += eng::Time::deltaTime;
        // At 0.03 s a frame, the fourth frame brings the sum to 0.12 and toggles the mesh.
        if (sinceToggle > kBlinkInterval) {
            sinceToggle = 0.0f;
            visible = !visible;
            if (ball) ball->SetActive(visible);
        }
    }
    // The loop can end on a hidden phase, so the mesh is shown before the ball becomes touchable
    // again.
    if (ball) ball->SetActive(true);
    SetInPlay(true);
    resetting_ = false;
}

}  // namespace game
