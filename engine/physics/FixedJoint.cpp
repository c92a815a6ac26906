/*
 * Builds a fixed constraint from two frames that share one world orientation, so the current
 * relative rotation is held.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/bullet/BulletImpl.h"

namespace eng {

void FixedJoint::Build(detail::JointBuild& build) const {
    btTransform fa, fb;
    build.Frames(axis(), glm::vec3(0, 1, 0), fa, fb);
    build.constraint = std::make_unique<btFixedConstraint>(*build.a, *build.b, fa, fb);
}

}  // namespace eng
