#pragma once
// A ball-and-socket joint with a cone limit on swing and a twist limit about axis (ragdoll limbs).
#include "engine/physics/Joint.h"

namespace eng {

class CharacterJoint final : public Joint {
public:
    // Second axis, local: swing1 limits rotation toward it, swing2 about the third axis.
    glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};
    float lowTwistLimit = -20.0f;   // degrees about axis
    float highTwistLimit = 70.0f;   // degrees about axis
    float swing1Limit = 40.0f;      // degrees
    float swing2Limit = 40.0f;      // degrees

    void Build(detail::JointBuild& build) const override;
};

}  // namespace eng
