/*
 * Turns the soccer manager's goal event into short visual effects. Celebrate starts the confetti
 * and the two tweens and then leaves them to the engine, while the flash is a countdown that
 * Update drains each frame into the material's alpha. The goal subscription is held from enable to
 * disable.
 */
#include "game/minigames/soccer/GoalCelebration.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/soccer/SoccerManager.h"

namespace game {

void GoalCelebration::OnEnable() {
    // A subscription that is still active is kept, so enabling again adds no second handler for
    // the same goal.
    if (soccerManager && !goalScored_.active())
        goalScored_ = soccerManager->GoalScored.Subscribe([this](bool isPlayer) { Celebrate(isPlayer); });
}

void GoalCelebration::OnDisable() { goalScored_.Reset(); }

void GoalCelebration::Celebrate(bool isPlayer) {
    // The opponent's deciding goal is the player's loss: no party over it.
    const bool decidesAgainstPlayer = !isPlayer && soccerManager && soccerManager->opponentScore >= MiniGameCommonController::kRozeriZirodWinningGoals;
    if (confetti && !decidesAgainstPlayer) confetti->Play();
    if (cameraShake)
        eng::Tween::ShakePosition(*cameraShake, glm::vec3(shakeStrength, shakeStrength, 0.0f), shakeSeconds);
    if (net) eng::Tween::PunchScale(*net, glm::vec3(0.0f, 0.12f, 0.25f), 0.5f);
    if (flash) {
        const glm::vec4 c = isPlayer ? playerColor : opponentColor;
        flash->color = glm::vec4(c.r, c.g, c.b, flashAlpha);
        flashLeft_ = flashSeconds;
    }
}

void GoalCelebration::Update() {
    if (!flash) return;
    if (flashLeft_ > 0.0f) flashLeft_ = std::max(0.0f, flashLeft_ - eng::Time::deltaTime);
    // With the defaults, 0.25 s left of 0.5 s gives t = 0.5 and an alpha of 0.21. A zero
    // flashSeconds gives t = 0 instead of a division by zero.
    const float t = flashSeconds > 0.0f ? flashLeft_ / flashSeconds : 0.0f;
    flash->color.a = flashAlpha * t;
}

}  // namespace game
