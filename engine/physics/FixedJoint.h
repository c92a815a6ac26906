#pragma once
// Holds the two bodies in their relative pose.
#include "engine/physics/Joint.h"

namespace eng {

class FixedJoint final : public Joint {
public:
    void Build(detail::JointBuild& build) const override;
};

}  // namespace eng
