/*
 * Turns key taps into jumps at physics steps, while the on-screen buttons call Jump directly.
 * FixedUpdate takes a tap itself if it sees one; otherwise Update stores it in pendingJump_ for a
 * later step. tapFrame_ is shared by both, so one tap gives one request.
 */
#include "game/minigames/pinata/PinataPanicPlayerController.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/GameplayState.h"
#include "game/minigames/pinata/PinatapanicManager.h"
#include "game/ui/AudioManager.h"

namespace game {

namespace {

bool InPlay() {
    const auto& manager = PinatapanicManager::instance;
    return manager && manager->GetStartSessionStatus() == GameplayState::GameplayInProgress;
}

}  // namespace

void PinataPanicPlayerController::Jump(int direction) {
    if (AudioManager::instance) AudioManager::instance->PlayOneShot(ClipType::tapToJump);
    if (isJump < 0.0f) {
        Human::Jump(direction);
        isJump = kJumpCooldown;
    }
}

int PinataPanicPlayerController::KeyTapDirection() {
    if (eng::Input::GetKeyDown(eng::KeyCode::A)) return -1;
    if (eng::Input::GetKeyDown(eng::KeyCode::S)) return 1;
    return 0;
}

void PinataPanicPlayerController::FixedUpdate() {
    if (!InPlay()) {
        // A tap kept from before play stopped must not jump when play resumes.
        pendingJump_ = 0;
        return;
    }
    isJump -= eng::Time::fixedDeltaTime;
    // Key edges hold for the whole frame: a frame with two steps must not act on one tap twice.
    int direction = pendingJump_;
    // Cleared before the jump is tried, so a tap made during the cooldown is lost, not queued.
    pendingJump_ = 0;
    if (direction == 0 && tapFrame_ != eng::Time::frameCount) {
        direction = KeyTapDirection();
        if (direction != 0) tapFrame_ = eng::Time::frameCount;
    }
    if (direction != 0) Jump(direction);
}

void PinataPanicPlayerController::Update() {
    Human::Update();
    if (!InPlay()) {
        pendingJump_ = 0;
        return;
    }
    if (tapFrame_ == eng::Time::frameCount) return;  // a step of this frame already jumped for it
    if (const int direction = KeyTapDirection(); direction != 0) {
        pendingJump_ = direction;
        tapFrame_ = eng::Time::frameCount;
    }
}

}  // namespace game
