/*
 * Turns one table of parts into the physics body of a character model, then watches over it. Build
 * walks the table in order and gives each bone it finds a collider and, unless the torso is
 * carried, a body and a joint to its parent, stored in arrays indexed by bone. Update and the
 * query methods read those arrays later, and an empty slot means the bone has no such part. The
 * table's rows must therefore keep the bone order, with each parent above its children.
 */
#include "game/characters/CharacterRagdoll.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/CharacterRig.h"

namespace game {
namespace {
using B = CharacterBone;
using S = RagdollPart::Shape;
using L = RagdollPart::Link;
constexpr glm::vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1}, Down{0, -1, 0}, O{0, 0, 0};
}  // namespace

// The torso is slimmer and shorter than the bean it carries, so forearms hanging beside it and the
// thighs under it never start inside it. The model faces +Z: knees bend the foot toward -Z, elbows the hand toward +Z.
const std::array<RagdollPart, kRagdollBoneCount> kRagdollParts{{
    //  bone          parent        shape       r      h      centre              kg    link     anchor             axis  swing lo    hi    about across
    {B::Hips, B::Count, S::Sphere, 0.22f, 0.0f, O, 2.5f, L::None, O, Y, X, 0, 0, 0, 0},
    {B::Spine, B::Hips, S::Capsule, 0.20f, 0.66f, {0, 0.30f, 0}, 3.0f, L::Cone, O, Y, X, -15, 15, 25, 20},
    {B::Head, B::Spine, S::Sphere, 0.40f, 0.0f, O, 1.2f, L::Cone, {0, -0.38f, 0}, Y, X, -25, 25, 20, 20},
    {B::UpperArmL, B::Spine, S::Capsule, 0.085f, 0.26f, {0, -0.09f, 0}, 0.6f, L::Cone, O, Down, Z, -30, 30, 100, 70},
    {B::LowerArmL, B::UpperArmL, S::Capsule, 0.08f, 0.30f, {0, -0.10f, 0}, 0.5f, L::Hinge, O, X, Y, -120, 5, 0, 0},
    {B::UpperArmR, B::Spine, S::Capsule, 0.085f, 0.26f, {0, -0.09f, 0}, 0.6f, L::Cone, O, Down, Z, -30, 30, 100, 70},
    {B::LowerArmR, B::UpperArmR, S::Capsule, 0.08f, 0.30f, {0, -0.10f, 0}, 0.5f, L::Hinge, O, X, Y, -120, 5, 0, 0},
    {B::UpperLegL, B::Hips, S::Capsule, 0.11f, 0.28f, {0, -0.09f, 0}, 0.8f, L::Cone, O, Down, X, -10, 10, 60, 40},
    {B::LowerLegL, B::UpperLegL, S::Capsule, 0.10f, 0.30f, {0, -0.10f, 0}, 0.6f, L::Hinge, O, X, Y, -5, 120, 0, 0},
    {B::UpperLegR, B::Hips, S::Capsule, 0.11f, 0.28f, {0, -0.09f, 0}, 0.8f, L::Cone, O, Down, X, -10, 10, 60, 40},
    {B::LowerLegR, B::UpperLegR, S::Capsule, 0.10f, 0.30f, {0, -0.10f, 0}, 0.6f, L::Hinge, O, X, Y, -5, 120, 0, 0},
}};

// Tip-to-tip length, never less than the two round caps: an upper arm gives max(0.26, 0.17) =
// 0.26, the head 2 x 0.40 = 0.80.
float RagdollPartLength(const RagdollPart& part) {
    return part.shape == S::Sphere ? 2.0f * part.radius : std::max(part.height, 2.0f * part.radius);
}

// Empty slots are dropped, so positions in the result don't match bone numbers once the torso is
// carried.
std::vector<eng::Rigidbody*> CharacterRagdoll::AllBodies() const {
    std::vector<eng::Rigidbody*> out;
    for (const auto& b : bodies)
        if (b) out.push_back(b.get());
    return out;
}

void CharacterRagdoll::Update() {
    if (maxPartSpeed <= 0.0f) return;
    for (const auto& b : bodies) {
        if (!b || b->isKinematic()) continue;
        const glm::vec3 v = b->velocity();
        const float speed = glm::length(v);
        // Scales the whole vector, so the direction survives: with a limit of 10, a speed of 25 is
        // multiplied by 0.4. Speed is above a positive limit here, so the division can't meet
        // zero.
        if (speed > maxPartSpeed) b->SetVelocity(v * (maxPartSpeed / speed));
    }
}

float CharacterRagdoll::WorstJointGap() const {
    float worst = 0.0f;
    for (size_t i = 0; i < kRagdollBoneCount; ++i) {
        const eng::Joint* j = joints[i].get();
        if (!j) continue;
        // The gap is in world units, so the length is scaled to match: a forearm of 0.30 at scale
        // 2 is 0.60 long, and a gap of 0.06 counts as 0.1.
        const float scale = j->transform().lossyScale().y;
        const float length = RagdollPartLength(kRagdollParts[i]) * scale;
        worst = std::max(worst, glm::length(j->worldAnchor() - j->worldConnectedAnchor()) / length);
    }
    return worst;
}

CharacterRagdoll& CharacterRagdoll::Build(CharacterRig& rig, const RagdollOptions& options) {
    auto& ragdoll = rig.gameObject().AddComponent<CharacterRagdoll>();
    ragdoll.maxPartSpeed = options.maxPartSpeed;
    // Only free bodies need this: a running animator would go on posing bones that physics now
    // moves.
    if (auto* animator = rig.GetComponent<CharacterAnimator>(); animator && !options.kinematic) animator->SetEnabled(false);
    // Parents come before children, because the joint step looks up the parent's body among those
    // already made.
    for (const RagdollPart& part : kRagdollParts) {
        const size_t i = static_cast<size_t>(part.bone);
        eng::Transform* bone = rig.bone(part.bone);
        if (!bone) continue;
        eng::GameObject& go = bone->gameObject();
        if (!options.tag.empty()) go.tag = options.tag;
        if (options.layer >= 0) go.layer = options.layer;
        const bool carried = options.carriedTorso && (part.bone == B::Hips || part.bone == B::Spine);

        eng::Collider* collider = nullptr;
        if (part.shape == S::Sphere) {
            auto& c = go.AddComponent<eng::SphereCollider>();
            c.SetRadius(part.radius);
            c.SetCenter(part.center);
            collider = &c;
        } else {
            auto& c = go.AddComponent<eng::CapsuleCollider>();
            c.SetDirection(1);
            c.SetRadius(part.radius);
            c.SetHeight(part.height);
            c.SetCenter(part.center);
            collider = &c;
        }
        if (options.material) collider->SetMaterial(options.material);
        // Stored before the carried check, so hips and spine have a collider entry even when they
        // have no body.
        ragdoll.colliders[i] = collider;
        if (carried) continue;  // its collider joins the body above the model

        auto& body = go.AddComponent<eng::Rigidbody>();
        const bool arm = part.bone == B::UpperArmL || part.bone == B::LowerArmL || part.bone == B::UpperArmR ||
                         part.bone == B::LowerArmR;
        // Arms take both factors: an upper arm of 0.6 kg with massScale 2 and armMassScale 0.5
        // ends at 0.6 x 2 x 0.5 = 0.6 kg.
        body.SetMass(part.mass * options.massScale * (arm ? options.armMassScale : 1.0f));
        body.SetIsKinematic(options.kinematic);
        body.SetConstraints(options.constraints);
        body.SetAngularDrag(options.angularDrag);
        body.SetDrag(options.drag);
        body.SetContinuous(options.continuous);
        ragdoll.bodies[i] = &body;

        if (part.link == L::None) continue;
        eng::Rigidbody* parent = ragdoll.body(part.parent);
        if (!parent && rig.bone(part.parent))  // a carried torso: the body the model rides on
            parent = rig.bone(part.parent)->gameObject().GetComponentInParent<eng::Rigidbody>();
        eng::Joint* joint = nullptr;
        // Elbows and knees share the X axis, and the limits alone set which way they fold: -120 to
        // 5 for an elbow, -5 to 120 for a knee. The 5 degrees past straight leave a little play.
        if (part.link == L::Hinge) {
            auto& h = go.AddComponent<eng::HingeJoint>();
            h.useLimits = true;
            h.minAngle = part.low;
            h.maxAngle = part.high;
            joint = &h;
        } else {
            auto& c = go.AddComponent<eng::CharacterJoint>();
            // For an upper arm the twist axis points down and swingAxis is Z, so 100 degrees is
            // the sideways lift; down x Z lies along X, which makes 70 the forward and back swing.
            c.swingAxis = part.swingAxis;
            c.lowTwistLimit = part.low;
            c.highTwistLimit = part.high;
            c.swing1Limit = part.swingAbout;  // about swingAxis
            c.swing2Limit = part.swingAcross;  // about axis x swingAxis
            joint = &c;
        }
        joint->SetAnchor(part.anchor);
        joint->SetAxis(part.axis);
        joint->SetConnectedBody(parent);
        ragdoll.joints[i] = joint;
    }
    return ragdoll;
}

}  // namespace game
