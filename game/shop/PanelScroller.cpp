/*
 * Eases one shop page between strip slots, each a page width apart. Init sets the home slot and
 * the width, so it must come first; the animate and reset calls choose a start and a target and
 * zero progress, and Update moves the page until progress passes 1.
 */
#include "game/shop/PanelScroller.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {

void PanelScroller::Init() {
    currentIndex = targetIndex = panelIndex;
    // The left edge lies half a width from the centre: -550 gives 1100.
    width = -2.0f * eng::RectTransform::Of(gameObject()).rect().x;
    const glm::vec3 home{width * static_cast<float>(panelIndex), kRestY, 0.0f};
    transform().SetLocalPosition(home);
    currentPosition = targetPosition = home;
    progress = 1.0f;
    initiated = true;
}

// Starts at the old target slot; calling ResetCurrentPosition afterwards starts from the dragged
// position instead.
void PanelScroller::AnimatePanel(int direction) {
    progress = 0.0f;
    currentIndex = targetIndex;
    targetIndex += direction;
    currentPosition.x = width * static_cast<float>(currentIndex);
    targetPosition.x = width * static_cast<float>(targetIndex);
}

void PanelScroller::ResetPanelInitialPosition() {
    progress = 0.0f;
    currentIndex = targetIndex;
    targetIndex = panelIndex;
    currentPosition.x = width * static_cast<float>(currentIndex);
    targetPosition.x = width * static_cast<float>(targetIndex);
}

void PanelScroller::ResetCurrentPosition() {
    currentPosition.x = transform().localPosition().x;
    progress = 0.0f;
}

void PanelScroller::SetSwipedValue(float diff) {
    transform().SetLocalPosition({targetPosition.x - diff, targetPosition.y, targetPosition.z});
}

void PanelScroller::MoveSteps(int steps) { eng::Log::Info("Steps: {} and Name: {}", steps, gameObject().name); }

void PanelScroller::Update() {
    if (progress > 1.0f) return;
    progress += eng::Time::deltaTime / std::max(1e-4f, transitionTime);
    // Clamped, so a last step from 0.95 to 1.05 lands exactly on the target.
    transform().SetLocalPosition(glm::mix(currentPosition, targetPosition, std::min(progress, 1.0f)));
}

}  // namespace game
