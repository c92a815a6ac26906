/*
 * Joins two bodies, both required, at their pivots with a Bullet point-to-point constraint.
 */
#include "engine/physics/PointJoint.h"

#include "engine/physics/bullet/BulletImpl.h"

namespace eng {

void PointJoint::Build(detail::JointBuild& build) const {
    build.constraint = std::make_unique<btPoint2PointConstraint>(*build.a, *build.b, build.pivotA, build.pivotB);
}

}  // namespace eng
