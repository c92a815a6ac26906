#include "engine/physics/HingeJoint.h"

#include <glm/trigonometric.hpp>

#include "engine/physics/bullet/BulletImpl.h"

namespace eng {

void HingeJoint::Build(detail::JointBuild& build) const {
    // Bullet's hinge turns about the frame's z: put the joint axis there.
    btTransform fa, fb;
    build.Frames(axis(), glm::vec3(0, 1, 0), fa, fb);
    const btMatrix3x3 xToZ(0, 0, 1, 1, 0, 0, 0, 1, 0);  // columns: y, z, x of the joint frame
    fa.setBasis(fa.getBasis() * xToZ);
    fb.setBasis(fb.getBasis() * xToZ);
    auto c = std::make_unique<btHingeConstraint>(*build.a, *build.b, fa, fb);
    if (useLimits) c->setLimit(glm::radians(minAngle), glm::radians(maxAngle));
    build.constraint = std::move(c);
}

}  // namespace eng
