#pragma once
// Reads the player's flaps during play: a tap on the right half of the screen (or the right arrow
// or D) pushes the right arm, the left half (or the left arrow or A) the left arm; a left key held
// down with a right-half tap wins. At most one push per frame; every press makes the stroke sound.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Player;

class InputController : public eng::Component {
public:
    eng::Ref<Player> myPlayer;
    float upwordForce = 150.0f;
    float sidewardForce = 150.0f;

    void Update() override;
    // The side this frame's input asks for: 1 right, -1 left, 0 none.
    static int RequestedSide();
};

}  // namespace game
