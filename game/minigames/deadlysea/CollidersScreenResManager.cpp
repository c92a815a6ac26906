/*
 * Shifts the right wall by an amount taken from the screen's shape and mirrors it for the left.
 */
#include "game/minigames/deadlysea/CollidersScreenResManager.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace game {

void CollidersScreenResManager::Start() {
    if (eng::Screen::height <= 0) return;
    aspectRatio = static_cast<float>(eng::Screen::width) / static_cast<float>(eng::Screen::height);
    multiplier = 1.0f / aspectRatio - 0.75f;
    // Needed because multiplier isn't zero at 3:4: 1 / 0.75 - 0.75 is about 0.583, which would
    // still move the walls.
    if (std::round(aspectRatio * 100.0f) / 100.0f == 0.75f) return;
    if (!rightCollider || !leftCollider) return;
    const float x = rightCollider->localPosition().x - multiplier;
    glm::vec3 right = rightCollider->localPosition(), left = leftCollider->localPosition();
    right.x = x;
    left.x = -x;
    rightCollider->SetLocalPosition(right);
    leftCollider->SetLocalPosition(left);
}

}  // namespace game
