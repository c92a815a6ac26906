#pragma once
// The ragdoll of the character model: a rigid body, a collider and a joint on each of the rig's
// eleven bones, built from one table (kRagdollParts) so every scene gets the same body. Limits keep
// the cartoon silhouette: the head never folds into the chest, knees and elbows bend one way only.
//
// Build puts the parts on a model's rig and a CharacterRagdoll component on the model that keeps
// them. The bodies start kinematic (held by the model's animation) unless asked otherwise.
#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "game/characters/CharacterBone.h"

namespace eng {
class Collider;
class Joint;
class PhysicMaterial;
class Rigidbody;
class Transform;
}  // namespace eng

namespace game {

class CharacterRig;

struct RagdollPart {
    enum class Shape { Sphere, Capsule };
    enum class Link { None, Cone, Hinge };
    CharacterBone bone;
    CharacterBone parent;  // the bone it hangs from (Count for the hips)
    Shape shape;
    float radius;       // model units (the model is 1.95 tall)
    float height;       // capsules: tip to tip, along the bone's local y
    glm::vec3 center;   // collider centre, bone's local frame
    float mass;         // kg
    Link link;
    glm::vec3 anchor;   // joint point, bone's local frame
    glm::vec3 axis;     // twist axis (cone) or hinge axis, bone's local frame
    glm::vec3 swingAxis;
    float low, high;    // twist (cone) or hinge angle range, degrees
    float swingAbout;   // cone: swing about swingAxis, degrees
    float swingAcross;  // cone: swing about axis x swingAxis, degrees
};

// Hips, spine, head, arms (upper, lower) left then right, legs (upper, lower) left then right.
extern const std::array<RagdollPart, kRagdollBoneCount> kRagdollParts;

struct RagdollOptions {
    bool kinematic = true;           // start held by the animation
    float massScale = 1.0f;          // every part's mass times this
    float armMassScale = 1.0f;       // and the arms' times this too (arms that are pushed directly)
    // Hips and spine carry no body of their own: their colliders belong to the body above the
    // model (a jumping contestant's main body), and the limbs and head hang from it.
    bool carriedTorso = false;
    eng::RigidbodyConstraints constraints = eng::RigidbodyConstraints::None;  // on every part
    std::string tag;                 // given to every part's object (empty: keep)
    int layer = -1;                  // given to every part's object (-1: keep)
    float angularDrag = 0.6f;
    float drag = 0.0f;
    bool continuous = true;          // swept collision on limbs against thin walls
    std::shared_ptr<eng::PhysicMaterial> material;
    // Speed no part keeps from one frame to the next (units/s; 0: no limit). Checked after the
    // frame's physics steps, so a hard flap still hands its momentum to the body through the
    // joints; what is left over no longer drives a limb into a wall.
    float maxPartSpeed = 0.0f;
};

class CharacterRagdoll : public eng::Component {
public:
    std::array<eng::Ref<eng::Rigidbody>, kRagdollBoneCount> bodies;  // by bone; empty when carried
    std::array<eng::Ref<eng::Joint>, kRagdollBoneCount> joints;      // joints[bone] ties it to its parent
    std::array<eng::Ref<eng::Collider>, kRagdollBoneCount> colliders;
    float maxPartSpeed = 0.0f;  // see RagdollOptions

    // Holds every part to maxPartSpeed.
    void Update() override;

    eng::Rigidbody* body(CharacterBone b) const { return bodies[static_cast<size_t>(b)].get(); }
    eng::Joint* joint(CharacterBone b) const { return joints[static_cast<size_t>(b)].get(); }
    // Every body that exists, in bone order.
    std::vector<eng::Rigidbody*> AllBodies() const;
    // The largest distance between a joint's two anchor points over its bone's length.
    float WorstJointGap() const;

    // Puts the ragdoll on the rig of the model `rig` sits on. Place and scale the model first: the
    // joints take the pose they are made in as their rest pose. A ragdoll built free (not
    // kinematic) switches the model's animation controller off.
    static CharacterRagdoll& Build(CharacterRig& rig, const RagdollOptions& options = {});
};

// Length of a part (tip to tip), for joint-gap ratios.
float RagdollPartLength(const RagdollPart& part);

}  // namespace game
