#include "engine/physics/CharacterJoint.h"

#include <glm/trigonometric.hpp>

#include "engine/physics/bullet/BulletImpl.h"

namespace eng {

void CharacterJoint::Build(detail::JointBuild& build) const {
    // Bullet's cone twist measures twist about the frame's x and swings about y and z.
    // Its twist limit is symmetric: centre the frames in the middle of the twist range.
    btTransform fa, fb;
    build.Frames(axis(), swingAxis, fa, fb);
    const float mid = glm::radians(0.5f * (lowTwistLimit + highTwistLimit));
    const float span = glm::radians(0.5f * std::abs(highTwistLimit - lowTwistLimit));
    fa.setBasis(fa.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), mid)));
    auto c = std::make_unique<btConeTwistConstraint>(*build.a, *build.b, fa, fb);
    c->setLimit(glm::radians(std::max(swing2Limit, 1.0f)), glm::radians(std::max(swing1Limit, 1.0f)), std::max(span, 0.01f));
    build.constraint = std::move(c);
}

}  // namespace eng
