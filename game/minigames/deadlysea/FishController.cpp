/*
 * Steers the fish by a heading that Update pushes along during play and that collisions and the
 * stuck timers rewrite. Init starts a coroutine alternating between small and blown up; fishState
 * links the two, since it picks the push strength and decides whether a touch scores. The delayed
 * calls enlargeMass and reduceMass end each transition, and the coroutine polls fishState until
 * they have. Wall bounces depend on previousFrameVelocity, which Update stores last.
 */
#include "game/minigames/deadlysea/FishController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/deadlysea/DeadlySeaController.h"
#include "game/minigames/deadlysea/Player.h"
#include "game/ui/AudioManager.h"

namespace game {
namespace {

bool InPlay() {
    return MiniGameCommonController::instance &&
           MiniGameCommonController::instance->state == GameplayState::GameplayInProgress;
}

glm::vec3 Unit(const glm::vec3& v) {
    const float l = glm::length(v);
    return l > 0.0f ? v / l : glm::vec3(0.0f);
}

}  // namespace

void FishController::Awake() {
    if (!body) body = GetComponent<eng::Rigidbody>();
    if (!boxCollider) boxCollider = GetComponent<eng::BoxCollider>();
    if (!animator) animator = GetComponentInChildren<eng::Animator>();
}

// The heading is kept in local axes because Update hands it to AddRelativeForce, so it turns with
// the fish.
glm::vec3 FishController::ToLocal(const glm::vec3& world) const { return transform().InverseTransformDirection(world); }
glm::vec3 FishController::ToWorld(const glm::vec3& local) const { return transform().TransformDirection(local); }

void FishController::Init() {
    fishState = FishState::Normal;
    StartCoroutine(TransitionCycle(), "TransitionCycle");
    ApplyImpulseForce();
}

void FishController::ApplyImpulseForce() {
    const int a = eng::Random::Range(0, 2), b = eng::Random::Range(0, 2);
    // A draw of 0 becomes -1 and 1 becomes 1, giving a diagonal of length 1.41 that pushes with
    // about 113 instead of 80.
    fishMovementDirection = ToLocal({2.0f * a - 1.0f, 2.0f * b - 1.0f, 0.0f});
}

void FishController::Update() {
    if (!body) return;
    glm::vec3 v = body->velocity();
    // The cap also holds outside play, as it comes before the InPlay check. A speed of 9 with a
    // limit of 6 scales v by 2/3.
    if (const float speed = glm::length(v); speed > maximumVelocity) {
        v *= maximumVelocity / speed;
        body->SetVelocity(v);
    }
    if (!InPlay()) return;
    const float dt = eng::Time::deltaTime;
    // Each axis has its own timer, so sliding along a wall counts as stuck however fast the other
    // axis moves.
    zeroDurationX = std::abs(v.x) <= 0.2f ? zeroDurationX + dt : 0.0f;
    zeroDurationY = std::abs(v.y) <= 0.2f ? zeroDurationY + dt : 0.0f;
    if (zeroDurationX > allowedZeroDuration || zeroDurationY > allowedZeroDuration) {
        // Toward the arena's middle, in its plane (the arena sits at its own depth).
        const glm::vec3 p = transform().position();
        // The offset is not normalised: from (3, 1) it is (-3, 4), length 5, so the push is five
        // times as strong until the heading is rewritten.
        fishMovementDirection = ToLocal({kHome.x - p.x, kHome.y - p.y, 0.0f});
        zeroDurationX = zeroDurationY = 0.0f;
    }
    body->AddRelativeForce(fishMovementDirection * PushStrength(), eng::ForceMode::Force);
    previousFrameVelocity = body->velocity();
}

void FishController::OnCollisionEnter(const eng::Collision& collision) {
    if (!collision.gameObject) return;
    const std::string& name = collision.gameObject->name;
    if (name == "Bottom" || name == "Top" || name == "Right" || name == "Left") {
        // Moving at (3, -4) into Bottom gives (0.6, -0.8), then (0.6, 0.8). With no stored motion
        // the heading becomes zero until a touch or the stuck timers set a new one.
        glm::vec3 d = Unit(previousFrameVelocity);
        if (name == "Bottom" || name == "Top") d.y = -d.y;
        else d.x = -d.x;
        fishMovementDirection = ToLocal({d.x, d.y, 0.0f});
        return;
    }
    if (!collision.rigidbody) return;
    eng::GameObject& top = collision.rigidbody->transform().root().gameObject();
    if (!top.CompareTag("Player")) return;
    auto* contestant = top.GetComponent<Player>();
    eng::Transform* root = contestant ? contestant->GetFbxRoot() : nullptr;
    eng::Rigidbody* rootBody = root ? root->gameObject().GetComponent<eng::Rigidbody>() : nullptr;
    if (!root || !rootBody) return;
    if (top.name == "Player" && rootBody->isKinematic()) contestant->SetRagdoll(true);

    float strength = kTouchPush;
    // Only Expanded scores. Transition takes the else branch, so a growing or shrinking fish acts
    // like a small one.
    if (fishState == FishState::Expanded) {
        // Several bones of one ragdoll can touch, so the list is keyed by the top object. A repeat
        // within the second gets only the weaker push.
        const bool held = std::any_of(heldPlayers.begin(), heldPlayers.end(),
                                      [&](const eng::Ref<eng::GameObject>& g) { return g.get() == &top; });
        if (!held) {
            heldPlayers.emplace_back(&top);
            StartCoroutine(Hold(eng::Ref<eng::GameObject>(&top)), "Hold");
            if (DeadlySeaController::Instance) DeadlySeaController::Instance->AssignScore(&top);
            strength = kHitPush;
        }
    } else {
        fishMovementDirection = ToLocal(Unit(ToWorld(fishMovementDirection) + rootBody->velocity()));
    }
    rootBody->AddRelativeForce(Unit(root->position() - transform().position()) * strength, eng::ForceMode::Force);
}

eng::Routine FishController::Hold(eng::Ref<eng::GameObject> contestant) {
    co_await eng::WaitForSeconds(1.0f);
    // Entries whose object is gone are dropped too. The second runs from the scoring hit, and
    // later touches don't extend it.
    std::erase_if(heldPlayers, [&](const eng::Ref<eng::GameObject>& g) { return !g || g.get() == contestant.get(); });
}

eng::Routine FishController::TransitionCycle() {
    while (InPlay()) {
        if (fishState == FishState::Normal) {
            co_await eng::WaitForSeconds(2.0f);
            EnLargeFish();
        } else if (fishState == FishState::Transition) {
            co_await eng::NextFrame();
        } else {
            co_await eng::WaitForSeconds(3.5f);
            ShrinkFish();
        }
    }
}

void FishController::EnLargeFish() {
    if (animator) animator->Play("enlarge");
    fishState = FishState::Transition;
    // The mass rises now but PushStrength stays at 80 until Expanded, so meanwhile the push
    // accelerates the fish by 0.08 per unit of heading instead of 8.
    if (body) body->SetMass(kBlownUpMass);
    Invoke([this] { enlargeMass(); }, 1.7f, "enlargeMass");
    if (AudioManager::instance) AudioManager::instance->PlayOneShot(ClipType::pufferFishCharged);
}

void FishController::enlargeMass() {
    fishState = FishState::Expanded;
    if (boxCollider) boxCollider->SetSize(kBlownUpSize);
}

void FishController::ShrinkFish() {
    if (animator) animator->Play("shrink");
    // Leaving Expanded here ends scoring at once, while the mass and the large box stay until
    // reduceMass runs.
    fishState = FishState::Transition;
    Invoke([this] { reduceMass(); }, 0.6f, "reduceMass");
}

void FishController::reduceMass() {
    if (body) body->SetMass(kSmallMass);
    fishState = FishState::Normal;
    if (boxCollider) boxCollider->SetSize(kSmallSize);
}

void FishController::ReleaseFishPhysics() {
    if (body) body->SetIsKinematic(false);
}

}  // namespace game
