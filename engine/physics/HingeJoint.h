#pragma once
// A hinge: the bodies turn only about axis, optionally between two angles.
#include "engine/physics/Joint.h"

namespace eng {

class HingeJoint final : public Joint {
public:
    bool useLimits = false;
    float minAngle = -90.0f;  // degrees
    float maxAngle = 90.0f;   // degrees

    void Build(detail::JointBuild& build) const override;
};

}  // namespace eng
