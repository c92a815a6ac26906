/*
 * Turns collisions into candy releases and runs the blink and burst that end the pinata. A contact
 * clears the flag that allowed it and stores a due time; LateUpdate sets the flag again when that
 * time comes. BurstPinata starts the blink, which LateUpdate advances by one step a frame; its
 * last step schedules BurstSequence, which deactivates the object. Candy from a contestant's hit
 * is only requested here, through the manager's count and state, while ceiling and burst candies
 * are spawned by direct calls.
 */
#include "game/minigames/pinata/Pinata.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/pinata/PinatapanicManager.h"
#include "game/ui/AudioManager.h"

namespace game {
namespace {

constexpr float kTimeTolerance = 1e-6f;

// The caller clears the pending flag when this returns true, so each due time fires once.
bool Due(bool pending, float now, float at) {
    return pending && now + kTimeTolerance >= at;
}

// Switches every mesh of the object's tree on or off.
void SetMeshes(eng::GameObject& object, bool on) {
    // Only the renderers are switched; the objects stay active, so their other components carry on
    // while the body is invisible.
    for (const auto& c : object.components())
        if (auto* mesh = dynamic_cast<eng::MeshRenderer*>(c.get())) mesh->SetEnabled(on);
    for (const auto& child : object.children()) SetMeshes(*child, on);
}

}  // namespace

// The limits belong to the outer bands: 100 gives one candy, 101 gives two and 400 already gives
// three.
int Pinata::CandiesForHitForce(float force) {
    if (force <= kLightHit) return 1;
    if (force < kHardHit) return 2;
    return 3;
}

void Pinata::OnEnable() {
    spawnNewCandy = true;
}

void Pinata::OnCollisionEnter(const eng::Collision& collision) {
    if (!collision.gameObject) return;
    const eng::GameObject& other = *collision.gameObject;
    const bool player = other.CompareTag("Player");
    // The sound has its own, shorter cooldown, so a bump that releases no candy can still be
    // heard.
    if (player && isCollideWithPinataSfxPlayed) {
        isCollideWithPinataSfxPlayed = false;
        if (AudioManager::instance) AudioManager::instance->PlayOneShot(ClipType::collideWithPinata);
        sfxRearmAt_ = eng::Time::time + kBumpSoundRearm;
        sfxRearmPending_ = true;
    }
    if ((player || other.CompareTag("agent")) && spawnNewCandy) {
        spawnNewCandy = false;
        spawnRearmAt_ = eng::Time::realtimeSinceStartup + kHitCooldown;
        spawnRearmPending_ = true;
        // Impulse over the step time gives the average force: an impulse of length 4 in a 0.02 s
        // step is 200, which releases two candies.
        const float force = glm::length(collision.impulse) / eng::Time::fixedDeltaTime;
        if (pinatapanicManager) {
            // The manager reads this count when its Update finds the SpawnToffee state, so both
            // are set together.
            pinatapanicManager->toffeCountFromPinata = CandiesForHitForce(force);
            pinatapanicManager->state = PinataStates::SpawnToffee;
        }
    } else if (other.CompareTag("goalTop")) {
        HandleCeilingContact();
    }
}

void Pinata::HandleCeilingContact() {
    const auto& round = MiniGameCommonController::instance;
    // With no round the time left counts as 0, which makes the contact a late one.
    const float left = round ? round->GetTimer() : 0.0f;
    // Between the two limits, above 9 and up to 10 seconds left, a contact does nothing. Nor does
    // one during the cooldown.
    if (left > kCeilingReleaseAbove && ceilingCollisionAllowed) {
        ceilingCollisionAllowed = false;
        if (pinatapanicManager) pinatapanicManager->SpawnCeilingCollisionToffees(kCeilingCandies);
        ceilingRearmAt_ = eng::Time::time + kCeilingCooldown;
        ceilingRearmPending_ = true;
    } else if (left <= kLateCeiling) {
        burstPinataCollidingTop = true;
    }
}

void Pinata::BurstPinata() {
    blink(pinata.get(), kBlinkInterval, kBlinkSeconds);
}

// A call while a blink is running starts it over with the new target and timings.
void Pinata::blink(eng::GameObject* obj, float blinkSpeed, float duration) {
    blinkTarget_ = obj;
    blinkSpeed_ = blinkSpeed;
    blinkDuration_ = duration;
    blinkVisible_ = false;
    blinkElapsed_ = 0.0f;
    blinkToggle_ = 0.0f;
    blinking_ = true;
    blinkStartFrame_ = eng::Time::frameCount;
    BlinkStep();  // the first step runs at once, as a started routine does
}

void Pinata::BlinkStep() {
    if (blinkElapsed_ < blinkDuration_) {
        blinkElapsed_ += eng::Time::deltaTime;
        blinkToggle_ += eng::Time::deltaTime;
        // The excess is dropped, so the real interval depends on the frame time: at 0.03 s a frame
        // the sum passes 0.1 on the fourth step, giving a swap every 0.12 s.
        if (blinkToggle_ > blinkSpeed_) {
            blinkVisible_ = !blinkVisible_;
            blinkToggle_ = 0.0f;
        }
        if (blinkTarget_) SetMeshes(*blinkTarget_, blinkVisible_);
        return;
    }
    blinking_ = false;
    doneBlinking = true;
    // The blink may end on a hidden phase, so the body is shown again for the short wait before
    // the burst.
    if (blinkTarget_) SetMeshes(*blinkTarget_, true);
    burstAt_ = eng::Time::time + kBurstDelay;
    burstPending_ = true;
}

void Pinata::LateUpdate() {
    const float now = eng::Time::time;
    // Measured in real time, so this cooldown keeps running when the game clock is slowed or
    // stopped.
    if (Due(spawnRearmPending_, eng::Time::realtimeSinceStartup, spawnRearmAt_)) {
        spawnRearmPending_ = false;
        spawnNewCandy = true;
    }
    if (Due(ceilingRearmPending_, now, ceilingRearmAt_)) {
        ceilingRearmPending_ = false;
        ceilingCollisionAllowed = true;
    }
    if (Due(sfxRearmPending_, now, sfxRearmAt_)) {
        sfxRearmPending_ = false;
        SetPinataSfx();
    }
    // One blink step per frame; the frame it started in already had its step.
    if (blinking_ && eng::Time::frameCount != blinkStartFrame_) BlinkStep();
    if (Due(burstPending_, now, burstAt_)) {
        burstPending_ = false;
        BurstSequence();
    }
}

void Pinata::BurstSequence() {
    if (const auto& round = MiniGameCommonController::instance) round->HandleHapticResponse();
    const float height = transform().position().y;
    if (burst_confetti) {
        // A parent, if there is one, is moved instead of the effect, which keeps the effect's
        // offset from it. Only the height follows the pinata.
        eng::Transform& holder = burst_confetti->transform().parent() ? *burst_confetti->transform().parent()
                                                                      : burst_confetti->transform();
        const glm::vec3 p = holder.position();
        holder.SetPosition({p.x, height, p.z});
        burst_confetti->Play();
    }
    if (!burstPinataCollidingTop) {
        if (ropeGroup) ropeGroup->SetActive(false);
        if (AudioManager::instance) {
            AudioManager::instance->PlayVOClip(VoiceOverType::pinataExplodes);
            AudioManager::instance->PlayOneShot(ClipType::pinataExplodesP1);
            AudioManager::instance->PlayOneShot(ClipType::pinataExplodesP2);
        }
        if (pinatapanicManager) pinatapanicManager->SpawnBurstToffees(false);
    } else if (pinatapanicManager) {
        pinatapanicManager->SpawnBurstToffees(true);
    }
    gameObject().SetActive(false);
}

}  // namespace game
