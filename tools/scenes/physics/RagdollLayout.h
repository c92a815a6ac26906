#pragma once
// The ragdoll used by the physics tests and benchmarks: 11 capsule bones, each with its joint to
// its parent. Shared by our-layer and bare-Bullet builders so both simulate the same bodies.
#include <array>

#include <glm/vec3.hpp>

namespace eng::test {

struct RagdollBone {
    const char* name;
    int parent;           // index of the parent bone, -1 for the pelvis
    glm::vec3 offset;     // joint point from the parent bone's origin (world axes at rest)
    int axis;             // capsule direction 0 = X, 1 = Y
    float sign;           // capsule runs from the joint toward +axis (1) or −axis (−1)
    float radius;
    float length;         // tip to tip
    float mass;
    bool hinge;           // hinge (elbows, knees) or cone twist
    glm::vec3 jointAxis;  // hinge axis / twist axis, local (bones start unrotated)
};

inline constexpr std::array<RagdollBone, 11> kRagdoll{{
    {"Pelvis", -1, {0, 0, 0}, 0, 1, 0.12f, 0.40f, 3.0f, false, {0, 1, 0}},
    {"Spine", 0, {0, 0.12f, 0}, 1, 1, 0.12f, 0.45f, 3.0f, false, {0, 1, 0}},
    {"Head", 1, {0, 0.47f, 0}, 1, 1, 0.12f, 0.30f, 1.0f, false, {0, 1, 0}},
    {"UpperArmL", 1, {-0.20f, 0.38f, 0}, 0, -1, 0.06f, 0.30f, 1.0f, false, {-1, 0, 0}},
    {"LowerArmL", 3, {-0.32f, 0, 0}, 0, -1, 0.05f, 0.30f, 0.8f, true, {0, 1, 0}},
    {"UpperArmR", 1, {0.20f, 0.38f, 0}, 0, 1, 0.06f, 0.30f, 1.0f, false, {1, 0, 0}},
    {"LowerArmR", 5, {0.32f, 0, 0}, 0, 1, 0.05f, 0.30f, 0.8f, true, {0, 1, 0}},
    {"UpperLegL", 0, {-0.12f, -0.08f, 0}, 1, -1, 0.07f, 0.45f, 1.5f, false, {0, -1, 0}},
    {"LowerLegL", 7, {0, -0.47f, 0}, 1, -1, 0.06f, 0.45f, 1.2f, true, {1, 0, 0}},
    {"UpperLegR", 0, {0.12f, -0.08f, 0}, 1, -1, 0.07f, 0.45f, 1.5f, false, {0, -1, 0}},
    {"LowerLegR", 9, {0, -0.47f, 0}, 1, -1, 0.06f, 0.45f, 1.2f, true, {1, 0, 0}},
}};

}  // namespace eng::test
