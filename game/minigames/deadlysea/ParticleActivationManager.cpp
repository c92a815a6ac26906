/*
 * Hides its own object once the particle effect ends, with waiting_ marking that a check is still
 * due between OnEnable and the hiding.
 */
#include "game/minigames/deadlysea/ParticleActivationManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void ParticleActivationManager::OnEnable() {
    particles_ = GetComponent<eng::ParticleSystem>();
    waiting_ = static_cast<bool>(particles_);
    // A wait that already holds ends at once.
    if (waiting_ && !particles_->IsPlaying()) {
        // Without a particle system waiting_ stays false, so the object is never hidden from here.
        waiting_ = false;
        gameObject().SetActive(false);
    }
}

void ParticleActivationManager::OnDisable() {
    waiting_ = false;
}

void ParticleActivationManager::LateUpdate() {
    if (!waiting_ || !particles_ || particles_->IsPlaying()) return;
    waiting_ = false;
    gameObject().SetActive(false);
}

}  // namespace game
