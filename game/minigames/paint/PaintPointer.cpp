/*
 * Copies the target's position on every update, leaving its own rotation untouched.
 */
#include "game/minigames/paint/PaintPointer.h"

#include "engine/core/Transform.h"

namespace game {

void PaintPointer::Update() {
    if (target) transform().SetPosition(target->position());
}

}  // namespace game
