/*
 * Turns the rows of kRagdoll into game objects in one pass, appending each finished bone and its
 * body to lists that later rows index through their parent number. The table must therefore list a
 * parent before its children. Bone transforms, colliders and joints all come from the same row, so
 * a change in the layout needs no change here.
 */
#include "tools/scenes/physics/Ragdoll.h"

#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tools/scenes/physics/RagdollLayout.h"

namespace eng::test {

Ragdoll BuildRagdoll(const std::string& name, const glm::vec3& pelvisPosition, bool kinematic) {
    Ragdoll r;
    r.root = &GameObject::Create(name);
    r.root->transform().SetPosition(pelvisPosition);
    std::vector<GameObject*> bones;
    for (const RagdollBone& b : kRagdoll) {
        Transform* parent = b.parent < 0 ? &r.root->transform() : &bones[static_cast<size_t>(b.parent)]->transform();
        GameObject& bone = GameObject::Create(b.name, parent);
        bone.transform().SetLocalPosition(b.offset);
        auto& capsule = bone.AddComponent<CapsuleCollider>();
        capsule.SetDirection(b.axis);
        capsule.SetRadius(b.radius);
        capsule.SetHeight(b.length);
        glm::vec3 center(0.0f);
        // The pelvis capsule is centred on its origin, while the other bones start at their joint.
        // LowerArmL has sign -1 and length 0.30, so its centre lies at x = -0.15 and the capsule
        // reaches from 0 to -0.30.
        center[b.axis] = b.parent < 0 ? 0.0f : b.sign * b.length * 0.5f;
        capsule.SetCenter(center);
        auto& body = bone.AddComponent<Rigidbody>();
        body.SetMass(b.mass);
        body.SetIsKinematic(kinematic);
        if (b.parent >= 0) {
            Joint* joint = nullptr;
            if (b.hinge) {
                auto& h = bone.AddComponent<HingeJoint>();
                h.useLimits = true;
                h.minAngle = -100.0f;
                h.maxAngle = 5.0f;
                joint = &h;
            } else {
                auto& c = bone.AddComponent<CharacterJoint>();
                c.lowTwistLimit = -30.0f;
                c.highTwistLimit = 30.0f;
                c.swing1Limit = 60.0f;
                c.swing2Limit = 45.0f;
                joint = &c;
            }
            joint->SetAxis(b.jointAxis);
            // The parent's body is already in the list because this bone's own body is appended
            // after its joint is set up.
            joint->SetConnectedBody(r.bodies[static_cast<size_t>(b.parent)]);
            r.joints.push_back(joint);
        }
        r.bodies.push_back(&body);
        bones.push_back(&bone);
    }
    return r;
}

}  // namespace eng::test
