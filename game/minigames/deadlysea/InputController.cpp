/*
 * Turns this frame's presses into at most one ApplyForce call on the player's swimmer, and plays a
 * sound chosen by the minigame. Nothing happens outside a round in progress.
 */
#include "game/minigames/deadlysea/InputController.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/deadlysea/Player.h"
#include "game/ui/AudioManager.h"

namespace game {

using eng::Input;
using eng::KeyCode;

int InputController::RequestedSide() {
    const bool left = Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::A);
    const bool right = Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::D);
    // A mouse press is judged before the keys: at x = 700 on a screen 1000 wide it gives 1, or -1
    // if a left key reports down in the same frame.
    if (Input::GetMouseButtonDown(0)) {
        const bool rightHalf = Input::mousePosition().x >= static_cast<float>(eng::Screen::width) * 0.5f;
        return rightHalf && !left ? 1 : -1;
    }
    if (left) return -1;
    if (right) return 1;
    return 0;
}

void InputController::Update() {
    const auto& round = MiniGameCommonController::instance;
    if (!round || round->state != GameplayState::GameplayInProgress) return;
    if (const int side = RequestedSide(); side != 0 && myPlayer) myPlayer->ApplyForce(side > 0, upwordForce, sidewardForce);
    // Independent of the flap above: a key that asks for no side, or a missing myPlayer, still
    // gets the sound.
    if (Input::anyKeyDown() && AudioManager::instance) {
        if (round->minigameType == MiniGame::DuveroVev) AudioManager::instance->PlayOneShot(ClipType::bubbleTrail);
        else if (round->minigameType == MiniGame::DudurEdeZadir) AudioManager::instance->PlayOneShot(ClipType::paintTrail);
    }
}

}  // namespace game
