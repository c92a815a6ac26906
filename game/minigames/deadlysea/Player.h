#pragma once
// A ragdoll swimmer (Duvero Vev, Dudur ede Zadir): the contestant's top object. Its skin (the
// first child, a costumed character model with a PlayerInfo) stands in its animated pose until
// the first push, then floats as a free ragdoll; each push throws one arm up and to its side.
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/minigames/deadlysea/CharacterType.h"

namespace eng {
class PhysicMaterial;
class Rigidbody;
class Transform;
}  // namespace eng

namespace game {

class CharacterAnimator;

class Player : public eng::Component {
public:
    static constexpr float kGloveHitBlock = 0.5f;  // seconds after a glove hit without pushes

    CharacterType characterType = CharacterType::AI;
    std::shared_ptr<eng::PhysicMaterial> ragdollPhysicsMaterial;  // given to every ragdoll collider
    eng::Ref<eng::Transform> rootBone;

    eng::Ref<eng::Transform> playerSkinTransform;  // the current skin: the first child
    eng::Ref<CharacterAnimator> animator;          // the skin's animation controller
    eng::Ref<eng::Transform> fbxRoot;
    eng::Ref<eng::Rigidbody> leftForceBody, rightForceBody;
    bool firstTimeForceApplied = false;
    float gloveHitDelay = 100000.0f;

    // Saved pose (SaveRagdoll) and the pose a blend starts from.
    std::vector<eng::Ref<eng::Transform>> allJoints;
    std::vector<glm::quat> allJointRotations, allJointCurrentRotations;
    glm::vec3 rootPosition{0.0f}, rootCurrentPosition{0.0f};
    // Paused motion (PauseRagdoll).
    std::vector<eng::Ref<eng::Rigidbody>> allBodies;
    std::vector<glm::vec3> allVelocities, allAngularVelocities;

    void Start() override;
    void Update() override;

    // Binds the current skin (the argument is not used).
    void Init(int value);
    // One flap: the first one ever switches the ragdoll on.
    void ApplyForce(bool isRight, float upwardForce, float sidewardForce);
    // true: a free ragdoll (animation off); false: held in the animated pose.
    void SetRagdoll(bool shouldEnable);
    void GloveHit() { gloveHitDelay = 0.0f; }
    void PauseRagdoll();
    void ResumeRagdoll();
    void SaveRagdoll();
    void RagdollToAnim();

    eng::Transform* GetFbxRoot() const { return fbxRoot.get(); }
    eng::Transform* GetRootBone() const { return rootBone.get(); }
    CharacterType GetCharacterType() const { return characterType; }
    eng::Transform* GetPlayerSkinTransform() const { return playerSkinTransform.get(); }
    // Every rigid body under the root bone, in child order.
    std::vector<eng::Rigidbody*> RagdollBodies() const;

    // The arm-speed factor of a push: 2.5 with the arm falling at 1 or faster, 1.4 rising at 7 or faster.
    static float ArmSpeedFactor(float armVerticalVelocity);

private:
    eng::Routine RestoreVelocities();
    eng::Routine BlendToSavedPose();
};

}  // namespace game
