/*
 * Handles a press as an ordinary button first, then passes it on as a jump if the button is
 * interactable and the round is in play.
 */
#include "game/minigames/pinata/PinataJumpButton.h"

#include "game/minigames/pinata/PinataPanicPlayerController.h"
#include "game/minigames/pinata/PinatapanicManager.h"

namespace game {

void PinataJumpButton::OnPointerDown(eng::PointerEventData& eventData) {
    eng::Button::OnPointerDown(eventData);
    const auto& manager = PinatapanicManager::instance;
    if (!IsInteractable() || !player || !manager ||
        manager->GetStartSessionStatus() != GameplayState::GameplayInProgress)
        return;
    player->Jump(direction);
}

}  // namespace game
