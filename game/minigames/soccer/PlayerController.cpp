/*
 * Reads the player's controls while the round is in play and turns them into jumps through the
 * base class. Gravity is applied before the state check, so the character also falls outside play.
 * The cooldown is counted down in Update and refilled in Jump, the one place where it is tested.
 */
#include "game/minigames/soccer/PlayerController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameplayState.h"
#include "game/minigames/soccer/FootBall.h"
#include "game/minigames/soccer/SoccerManager.h"
#include "game/ui/AudioManager.h"

namespace game {

using eng::Input;
using eng::KeyCode;

void PlayerController::Update() {
    Human::Update();
    if (!soccerManager || soccerManager->GetStartSessionStatus() != GameplayState::GameplayInProgress) return;
    isJump -= eng::Time::deltaTime;
    // One jump at most is asked for per frame, and A wins over S, which wins over the other
    // controls.
    if (Input::GetKeyDown(KeyCode::A)) {
        Jump(-1);
    } else if (Input::GetKeyDown(KeyCode::S)) {
        Jump(1);
    } else if (const int direction = ReadJumpInput(); direction != 0) {
        Jump(direction);
    }
}

int PlayerController::ReadJumpInput() const {
    if (Input::GetKeyDown(KeyCode::LeftArrow)) return -1;
    if (Input::GetKeyDown(KeyCode::RightArrow)) return 1;
    if (Input::GetKeyDown(KeyCode::Space)) {
        const FootBall* ball = soccerManager ? soccerManager->footBall.get() : nullptr;
        const float ballX = ball ? ball->transform().position().x : 0.0f;
        // A ball at x = 2 with the body at x = 5 gives -1; equal positions give +1. Without a
        // ball, x = 0 is the target.
        return ballX < BodyPosition().x ? -1 : 1;
    }
    for (const eng::Touch& touch : Input::touches()) {
        if (touch.phase != eng::TouchPhase::Began) continue;
        if (eng::EventSystem::current().IsPointerOverGameObject(touch.fingerId)) continue;
        return touch.position.x < static_cast<float>(eng::Screen::width) * 0.5f ? -1 : 1;
    }
    return 0;
}

void PlayerController::Jump(int direction) {
    if (AudioManager::instance) AudioManager::instance->PlayOneShot(ClipType::tapToJump);
    // The first press lets the ragdoll go before its jump, so that jump is never lost.
    ReleaseRagdoll();
    // The test is strict, so a cooldown of exactly 0 still blocks.
    if (isJump < 0.0f) {
        Human::Jump(direction);
        isJump = kJumpCooldown;
    }
}

}  // namespace game
