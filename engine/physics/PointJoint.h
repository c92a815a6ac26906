#pragma once
// Holds the two anchors together and leaves rotation free (rope links).
#include "engine/physics/Joint.h"

namespace eng {

class PointJoint final : public Joint {
public:
    void Build(detail::JointBuild& build) const override;
};

}  // namespace eng
