#include "game/minigames/pinata/PinataPanicPlayerController.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/GameplayState.h"
#include "game/minigames/pinata/PinatapanicManager.h"
#include "game/ui/AudioManager.h"

namespace game {

void PinataPanicPlayerController::Jump(int direction) {
    if (AudioManager::instance) AudioManager::instance->PlayOneShot(ClipType::tapToJump);
    if (isJump < 0.0f) {
        Human::Jump(direction);
        isJump = kJumpCooldown;
    }
}

void PinataPanicPlayerController::FixedUpdate() {
    const auto& manager = PinatapanicManager::instance;
    if (!manager || manager->GetStartSessionStatus() != GameplayState::GameplayInProgress) return;
    isJump -= eng::Time::fixedDeltaTime;
    if (eng::Input::GetKeyDown(eng::KeyCode::A)) {
        Jump(-1);
    } else if (eng::Input::GetKeyDown(eng::KeyCode::S)) {
        Jump(1);
    }
}

}  // namespace game
