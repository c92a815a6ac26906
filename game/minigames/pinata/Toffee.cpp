/*
 * Runs one pooled candy from release to collection. SpawnToffee places and activates it, which
 * makes OnEnable note its depth and start the collection delay that LateUpdate ends; FixedUpdate
 * then holds its speed, while OnCollisionEnter scores a touch and hands over to CollectToffee.
 * Hiding the object returns it to the pool and makes OnDisable cancel a delay still running.
 */
#include "game/minigames/pinata/Toffee.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/pinata/Pinata.h"
#include "game/minigames/pinata/PinatapanicManager.h"
#include "game/ui/AudioManager.h"

namespace game {
namespace {
// Waits compare game time with this tolerance, so 1/60 s frames land where one counts by hand.
constexpr float kTimeTolerance = 1e-6f;
}  // namespace

void Toffee::Start() {
    // Candies are placed active; the pools start hidden.
    gameObject().SetActive(false);
}

void Toffee::OnEnable() {
    posZ = transform().localPosition().z;
    validCollection = false;
    rigidBody = GetComponent<eng::Rigidbody>();
    validAt_ = eng::Time::time + kValidSeconds;
    validPending_ = true;
}

void Toffee::OnDisable() {
    validPending_ = false;
}

void Toffee::LateUpdate() {
    if (validPending_ && eng::Time::time + kTimeTolerance >= validAt_) {
        validPending_ = false;
        validCollection = true;
    }
}

void Toffee::SpawnToffee(bool ceilingSpawn) {
    const glm::vec3 from = pinata ? pinata->transform().localPosition() : transform().localPosition();
    // The move comes before activation so that OnEnable reads the pinata's depth; the push comes
    // after it because OnEnable also looks up the body.
    transform().SetLocalPosition(from);
    // With the pinata at y = 3, a hit's candy starts between 3 and 4.6, a ceiling candy at exactly
    // 3.
    const float height = ceilingSpawn ? from.y : eng::Random::Range(from.y, from.y + kSpreadHeight);
    gameObject().SetActive(true);  // OnEnable captures posZ: the pinata's depth
    direction = static_cast<float>(eng::Random::Range(-1000, 1000));
    force = kReleaseForce;
    if (rigidBody) rigidBody->AddForce({direction, force, 0.0f}, eng::ForceMode::Force);
    transform().SetLocalPosition({transform().localPosition().x, height, posZ});
    timeCheck = eng::Time::time + kFreeSeconds;
}

void Toffee::FixedUpdate() {
    if (!rigidBody || eng::Time::time + kTimeTolerance < timeCheck) return;
    const glm::vec3 v = rigidBody->velocity();
    // Only the sign of each axis counts: (-0.3, 2) becomes (-4, 4) at the default limits, so a
    // bounce changes the direction but not the speed. An axis at exactly 0 takes its last imposed
    // value again, so a candy stopped against a wall moves on.
    if (v.x < 0.0f) clampXVelocity = -maxAllowedVelocity.x;
    if (v.y < 0.0f) clampYVelocity = -maxAllowedVelocity.y;
    if (v.y > 0.0f) clampYVelocity = maxAllowedVelocity.y;
    if (v.x > 0.0f) clampXVelocity = maxAllowedVelocity.x;
    rigidBody->SetVelocity({clampXVelocity, clampYVelocity, 0.0f});
}

void Toffee::OnCollisionEnter(const eng::Collision& collision) {
    const auto& round = MiniGameCommonController::instance;
    if (validCollection && collision.gameObject && round &&
        round->GetGameplayState() == GameplayState::GameplayInProgress) {
        if (collision.gameObject->CompareTag("Player")) {
            if (AudioManager::instance) AudioManager::instance->PlayOneShot(ClipType::scorePoint);
            if (pinatapanicManager) pinatapanicManager->UpdateScoreOnGamePlayHud(true);
            CollectToffee();
        } else if (collision.gameObject->CompareTag("agent")) {
            if (pinatapanicManager) pinatapanicManager->UpdateScoreOnGamePlayHud(false);
            CollectToffee();
        }
    }
    // Whatever it touched, the candy stays in the play plane.
    const glm::vec3 p = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, posZ});
}

void Toffee::CollectToffee() {
    // Cleared first so that another contact reported before the candy is hidden cannot score it
    // again.
    validCollection = false;
    if (pinatapanicManager) {
        pinatapanicManager->RemoveCollectableToffeeFromList(this);
        pinatapanicManager->SpawnToffeeCollectVfx(transform().position());
    }
    gameObject().SetActive(false);
}

}  // namespace game
