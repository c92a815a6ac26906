#pragma once
// The character model's animation controller: while enabled it holds the bones in a pose (the
// ragdoll's kinematic bodies follow them); disabling it lets the ragdoll take over. States:
// "idle" (standing, arms swaying gently), "celebrate" (arms up, bouncing) and "lose" (slumped).
// A new state blends in over blendSeconds.
#include <array>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/characters/CharacterBone.h"

namespace game {

class CharacterRig;

class CharacterAnimator : public eng::Component {
public:
    float blendSeconds = 0.25f;

    // Plays a state by name ("idle", "celebrate", "lose"); unknown names are logged and ignored.
    void Play(const std::string& state);
    const std::string& state() const { return state_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // The pose of a state at a time (degrees about each bone's local axes; hips lift in units).
    struct Pose {
        std::array<glm::vec3, kRagdollBoneCount> euler{};
        float hipsLift = 0.0f;
    };
    static bool PoseOf(const std::string& state, float time, Pose& out);

private:
    void Capture();
    void Apply(const Pose& pose);
    CharacterRig* rig_ = nullptr;
    std::array<glm::quat, kRagdollBoneCount> rest_{};
    glm::vec3 hipsRest_{0.0f};
    bool captured_ = false;
    std::string state_ = "idle", from_ = "idle";
    float time_ = 0.0f, blend_ = 1.0f;
};

}  // namespace game
