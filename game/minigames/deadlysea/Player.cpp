/*
 * Switches a contestant between an animated pose and a physics ragdoll, and throws its arms on
 * each flap. Init binds the skin and its bones, which the other methods work on; ApplyForce frees
 * the ragdoll on the first flap. Two pairs of calls save state in index-matched lists:
 * PauseRagdoll before ResumeRagdoll for motion, SaveRagdoll before RagdollToAnim for the pose.
 */
#include "game/minigames/deadlysea/Player.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CharacterAnimator.h"
#include "game/minigames/deadlysea/PlayerInfo.h"

namespace game {
namespace {

void CollectBones(eng::Transform& t, std::vector<eng::Ref<eng::Transform>>& out) {
    out.emplace_back(&t);
    for (int i = 0; i < t.childCount(); ++i) CollectBones(*t.GetChild(i), out);
}

}  // namespace

void Player::Start() {
    gameObject().tag = "Player";
    allBodies.clear();
    Init(0);
}

// Counts the seconds since GloveHit set it to zero; Init's huge value keeps the first flap from
// being blocked.
void Player::Update() { gloveHitDelay += eng::Time::deltaTime; }

void Player::Init(int /*value*/) {
    if (animator) eng::Destroy(animator->gameObject());  // a skin bound before
    if (transform().childCount() == 0) return;
    playerSkinTransform = transform().GetChild(0);
    animator = playerSkinTransform->gameObject().GetComponent<CharacterAnimator>();
    // Without a PlayerInfo the bone fields keep their old values. If fbxRoot is empty,
    // RagdollBodies returns nothing and SetRagdoll touches only the animator.
    if (auto* info = playerSkinTransform->gameObject().GetComponent<PlayerInfo>()) {
        fbxRoot = info->fbxRoot;
        leftForceBody = info->leftForceBody;
        rightForceBody = info->rightForceBody;
    }
    for (eng::Rigidbody* body : RagdollBodies())
        if (auto* collider = body->GetComponent<eng::Collider>(); collider && ragdollPhysicsMaterial)
            collider->SetMaterial(ragdollPhysicsMaterial);
    SetRagdoll(false);
    firstTimeForceApplied = false;
    gloveHitDelay = 100000.0f;
}

std::vector<eng::Rigidbody*> Player::RagdollBodies() const {
    if (!fbxRoot) return {};
    return fbxRoot->gameObject().GetComponentsInChildren<eng::Rigidbody>(true);
}

void Player::SetRagdoll(bool shouldEnable) {
    // The bodies and the animator switch in opposite directions, so that physics and animation
    // don't both drive the same bones.
    for (eng::Rigidbody* body : RagdollBodies()) body->SetIsKinematic(!shouldEnable);
    if (animator) animator->SetEnabled(!shouldEnable);
}

float Player::ArmSpeedFactor(float vy) {
    // A vy of 3 gives t = 0.5 and a factor of 1.95: the faster the arm already rises, the weaker
    // the lift.
    const float t = std::clamp((vy + 1.0f) / 8.0f, 0.0f, 1.0f);
    return 2.5f + (1.4f - 2.5f) * t;
}

void Player::ApplyForce(bool isRight, float upwardForce, float sidewardForce) {
    // This comes before the glove check, so a first flap blocked by a recent hit still frees the
    // ragdoll.
    if (!firstTimeForceApplied) {
        SetRagdoll(true);
        firstTimeForceApplied = true;
    }
    if (gloveHitDelay < kGloveHitBlock) return;
    const glm::vec3 offset = eng::Random::insideUnitSphere();
    const float vy = rightForceBody ? rightForceBody->velocity().y : 0.0f;
    const float f = ArmSpeedFactor(vy);
    eng::Rigidbody* arm = isRight ? rightForceBody.get() : leftForceBody.get();
    if (!arm) return;
    // With both forces at 150 and a factor of 2.5, right gives (150, 337.5) and left gives (-165,
    // 371.25).
    const glm::vec3 force = isRight ? glm::vec3(sidewardForce, upwardForce * 0.9f * f, 0.0f)
                                    : glm::vec3(-1.1f * sidewardForce, upwardForce * 0.9f * f * 1.1f, 0.0f);
    // The force acts at a random point near the arm's position, so equal flaps turn the arm
    // differently.
    arm->AddForceAtPosition(force, arm->position() + offset, eng::ForceMode::Impulse);
}

void Player::PauseRagdoll() {
    allBodies.clear();
    allVelocities.clear();
    allAngularVelocities.clear();
    for (eng::Rigidbody* body : RagdollBodies()) {
        allBodies.emplace_back(body);
        // Both velocities are read before the body turns kinematic, so the switch can't alter what
        // is saved.
        allVelocities.push_back(body->velocity());
        allAngularVelocities.push_back(body->angularVelocity());
        body->SetIsKinematic(true);
        if (auto* collider = body->GetComponent<eng::Collider>()) collider->SetIsTrigger(true);
    }
}

void Player::ResumeRagdoll() {
    if (!firstTimeForceApplied) return;
    for (const auto& body : allBodies) {
        if (!body) continue;
        body->SetIsKinematic(false);
        if (auto* collider = body->GetComponent<eng::Collider>()) collider->SetIsTrigger(false);
        body->WakeUp();
    }
    StartCoroutine(RestoreVelocities(), "RestoreVelocities");
}

// Adds the saved motion on top of what the bodies have, so each resume needs its own pause first:
// the lists are not cleared, and a second run would add it again. Lost bodies are skipped, not
// erased, to keep the indices matched.
eng::Routine Player::RestoreVelocities() {
    co_await eng::WaitForEndOfFrame();
    for (size_t i = 0; i < allBodies.size(); ++i) {
        if (!allBodies[i]) continue;
        allBodies[i]->AddForce(allVelocities[i], eng::ForceMode::VelocityChange);
        allBodies[i]->AddTorque(allAngularVelocities[i], eng::ForceMode::VelocityChange);
    }
}

void Player::SaveRagdoll() {
    allJoints.clear();
    allJointRotations.clear();
    if (!fbxRoot) return;
    CollectBones(*fbxRoot, allJoints);
    // Rotations follow the order of allJoints, parents before children, so the blend can pair them
    // by index.
    for (const auto& bone : allJoints) allJointRotations.push_back(bone->localRotation());
    rootPosition = fbxRoot->localPosition();
}

void Player::RagdollToAnim() { StartCoroutine(BlendToSavedPose(), "RagdollToAnim"); }

eng::Routine Player::BlendToSavedPose() {
    if (!fbxRoot) co_return;
    allJointCurrentRotations.clear();
    for (const auto& bone : allJoints) allJointCurrentRotations.push_back(bone ? bone->localRotation() : glm::quat());
    rootCurrentPosition = fbxRoot->localPosition();
    float blend = 0.0f;
    for (;;) {
        // At 0.8 per second the blend takes 1.25 s. Each frame interpolates from the captured
        // start pose, not from the last result, so progress stays even.
        blend += 0.8f * eng::Time::deltaTime;
        if (blend >= 1.0f) break;
        for (size_t i = 0; i < allJoints.size() && i < allJointRotations.size(); ++i)
            if (allJoints[i]) allJoints[i]->SetLocalRotation(glm::slerp(allJointCurrentRotations[i], allJointRotations[i], blend));
        fbxRoot->SetLocalPosition(rootCurrentPosition + (rootPosition - rootCurrentPosition) * blend);
        co_await eng::NextFrame();
    }
    // The loop ends without drawing its last step, so the exact saved pose is set here.
    for (size_t i = 0; i < allJoints.size() && i < allJointRotations.size(); ++i)
        if (allJoints[i]) allJoints[i]->SetLocalRotation(allJointRotations[i]);
    if (fbxRoot) fbxRoot->SetLocalPosition(rootPosition);
}

}  // namespace game
