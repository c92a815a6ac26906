#pragma once
// Builds the test ragdoll (RagdollLayout) from engine components: the bones are nested
// transforms under a root object without a body, each with a capsule, a body and its joint.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace eng::test {

struct Ragdoll {
    GameObject* root = nullptr;
    std::vector<Rigidbody*> bodies;  // in layout order
    std::vector<Joint*> joints;      // joints[i] ties bone i + 1 to its parent
};

Ragdoll BuildRagdoll(const std::string& name, const glm::vec3& pelvisPosition, bool kinematic = false);

}  // namespace eng::test
