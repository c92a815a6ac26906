#pragma once
// One of the two on-screen jump controls: a button that jumps the player's contestant the moment
// it is pressed (a jump cannot wait for the finger to lift). It acts only while the round is in play.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace game {

class PinataPanicPlayerController;

class PinataJumpButton final : public eng::Button {
public:
    eng::Ref<PinataPanicPlayerController> player;  // (scene)
    int direction = 1;                             // -1 left, +1 right (scene)

    // Jumps the player (during play) and sinks the button.
    void OnPointerDown(eng::PointerEventData& eventData) override;
};

}  // namespace game
