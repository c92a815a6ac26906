/*
 * Poses a character's bones by adding a state's angle offsets to the rotations the bones had at
 * rest. Play picks the state; Update then advances the clock, gets the pose from PoseOf, mixes in
 * the previous state's pose while a blend runs, and writes the result through Apply. The rest pose
 * must be stored before the first write, so Update calls Capture first and does nothing until a
 * rig is found.
 */
#include "game/characters/CharacterAnimator.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterRig.h"

namespace game {
namespace {
using B = CharacterBone;
constexpr size_t I(B b) { return static_cast<size_t>(b); }
}  // namespace

// Clears out first, so bones a state does not set stay at rest, and an unknown name leaves the
// plain rest pose.
bool CharacterAnimator::PoseOf(const std::string& state, float time, Pose& out) {
    out = Pose{};
    const float tau = glm::two_pi<float>();
    if (state == "idle") {
        const float sway = 3.0f * std::sin(tau * 0.5f * time);
        out.euler[I(B::UpperArmL)].z = -sway;
        out.euler[I(B::UpperArmR)].z = sway;
        out.euler[I(B::Head)].z = 0.8f * sway;
        return true;
    }
    if (state == "celebrate") {
        const float wave = 12.0f * std::sin(tau * 1.5f * time);
        out.euler[I(B::UpperArmL)].z = -125.0f + wave;
        out.euler[I(B::UpperArmR)].z = 125.0f - wave;
        out.euler[I(B::LowerArmL)].z = -15.0f;
        out.euler[I(B::LowerArmR)].z = 15.0f;
        out.euler[I(B::Head)].x = -10.0f;
        out.euler[I(B::Head)].z = 6.0f * std::sin(tau * 0.75f * time);
        // The absolute value keeps the hips from dropping below rest and gives 1.5 bounces a
        // second, in time with the arm wave.
        out.hipsLift = 0.08f * std::abs(std::sin(tau * 0.75f * time));
        return true;
    }
    if (state == "lose") {
        // Facing +Z: a positive turn about x bows forward.
        out.euler[I(B::Spine)].x = 12.0f;
        out.euler[I(B::Head)].x = 22.0f;
        out.euler[I(B::UpperArmL)].z = 14.0f;
        out.euler[I(B::UpperArmR)].z = -14.0f;
        out.euler[I(B::LowerArmL)].x = -10.0f;
        out.euler[I(B::LowerArmR)].x = -10.0f;
        out.hipsLift = -0.02f;
        return true;
    }
    return false;
}

void CharacterAnimator::Awake() { Capture(); }

void CharacterAnimator::OnEnable() {
    // Back from a ragdoll: the pose is written again from the next frame on.
    time_ = 0.0f;
}

void CharacterAnimator::Capture() {
    // Rest is read once: a later read would take posed bones as rest and add the offsets twice.
    if (captured_) return;
    rig_ = GetComponent<CharacterRig>();
    if (!rig_) return;
    for (size_t i = 0; i < kRagdollBoneCount; ++i)
        if (auto* bone = rig_->bone(static_cast<B>(i))) rest_[i] = bone->localRotation();
    if (auto* hips = rig_->bone(B::Hips)) hipsRest_ = hips->localPosition();
    captured_ = true;
}

void CharacterAnimator::Play(const std::string& state) {
    Pose probe;
    if (!PoseOf(state, 0.0f, probe)) {
        eng::Log::Warning("CharacterAnimator on '{}': no state '{}'", name(), state);
        return;
    }
    // Repeating the current state must not restart its blend.
    if (state == state_) return;
    from_ = state_;
    state_ = state;
    blend_ = 0.0f;
}

void CharacterAnimator::Update() {
    Capture();
    if (!rig_) return;
    time_ += eng::Time::deltaTime;
    blend_ = std::min(1.0f, blend_ + eng::Time::deltaTime / std::max(blendSeconds, 0.01f));
    Pose to, from;
    PoseOf(state_, time_, to);
    if (blend_ < 1.0f) {
        PoseOf(from_, time_, from);
        // Smoothstep eases both ends: blend_ 0.2 gives t = 0.104, and 0.5 gives 0.5.
        const float t = blend_ * blend_ * (3.0f - 2.0f * blend_);
        for (size_t i = 0; i < kRagdollBoneCount; ++i) to.euler[i] = from.euler[i] + (to.euler[i] - from.euler[i]) * t;
        to.hipsLift = from.hipsLift + (to.hipsLift - from.hipsLift) * t;
    }
    Apply(to);
}

void CharacterAnimator::Apply(const Pose& pose) {
    // Starting from rest_ each time keeps offsets from piling up; multiplying on the right turns
    // each bone about its own rest axes.
    for (size_t i = 0; i < kRagdollBoneCount; ++i)
        if (auto* bone = rig_->bone(static_cast<B>(i)))
            bone->SetLocalRotation(rest_[i] * glm::quat(glm::radians(pose.euler[i])));
    if (auto* hips = rig_->bone(B::Hips)) hips->SetLocalPosition(hipsRest_ + glm::vec3(0.0f, pose.hipsLift, 0.0f));
}

}  // namespace game
