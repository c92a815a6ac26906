/*
 * Keeps a joint's settings and tells the physics world about changes while the joint is registered
 * there. Frames supplies the concrete joints with the pair of Bullet frames for their constraints.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletImpl.h"

namespace eng {

// Builds one right-handed world basis with x along the joint axis, then expresses it in each
// body's local space. Both frames thus have the same world orientation at build time, whatever the
// bodies' own rotations.
void detail::JointBuild::Frames(const glm::vec3& axisLocal, const glm::vec3& secondLocal, btTransform& frameA,
                                btTransform& frameB) const {
    glm::vec3 x = rotationA * (glm::length(axisLocal) > 1e-6f ? glm::normalize(axisLocal) : glm::vec3(1, 0, 0));
    glm::vec3 y = rotationA * secondLocal;
    // Removes the part of y that lies along x, leaving them perpendicular: x (1, 0, 0) and y (1,
    // 1, 0) give y (0, 1, 0).
    y -= glm::dot(y, x) * x;
    if (glm::length(y) < 1e-4f) {
        // A second axis parallel to x leaves almost nothing to normalize, so a world axis well
        // away from x takes its place: x (0, 1, 0) picks z.
        y = std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        y -= glm::dot(y, x) * x;
    }
    y = glm::normalize(y);
    const glm::vec3 z = glm::cross(x, y);
    // btMatrix3x3 takes its elements row by row, so this order puts x, y and z in the columns.
    const btMatrix3x3 world(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    // The transpose of a rotation is its inverse, so this takes the world basis into the body's
    // space.
    frameA.setBasis(a->getWorldTransform().getBasis().transpose() * world);
    frameA.setOrigin(pivotA);
    frameB.setBasis(b->getWorldTransform().getBasis().transpose() * world);
    frameB.setOrigin(pivotB);
}

Joint::Joint() : impl_(std::make_unique<detail::JointImpl>()) {}

Joint::~Joint() {
    if (world_ && impl_->registered) world_->Remove(*this, true);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    // The connected anchor is local to the connected body, so a new body outdates it; the flag is
    // cleared before the world is told.
    impl_->anchorsConfigured = false;
    MarkChanged();
}

void Joint::SetAnchor(const glm::vec3& local) {
    if (!detail::Finite(local)) {
        Log::Warning("Joint on '{}': refused an anchor that is not finite", name());
        return;
    }
    anchor_ = local;
    impl_->anchorsConfigured = false;
    MarkChanged();
}

void Joint::SetConnectedAnchor(const glm::vec3& local) {
    if (!detail::Finite(local)) {
        Log::Warning("Joint on '{}': refused a connected anchor that is not finite", name());
        return;
    }
    connectedAnchor_ = local;
    // Turned off so that automatic configuration does not replace the anchor given here.
    autoConfigureConnectedAnchor = false;
    MarkChanged();
}

void Joint::SetAxis(const glm::vec3& local) {
    // Only the direction matters: any longer axis is stored as given, and Frames normalizes it.
    if (!detail::Finite(local) || glm::length(local) < 1e-6f) {
        Log::Warning("Joint on '{}': refused axis", name());
        return;
    }
    axis_ = local;
    MarkChanged();
}

void Joint::SetEnableCollision(bool on) {
    enableCollision_ = on;
    MarkChanged();
}

glm::vec3 Joint::worldAnchor() const { return transform().TransformPoint(anchor_); }

glm::vec3 Joint::worldConnectedAnchor() const {
    if (Rigidbody* b = connectedBody()) return b->transform().TransformPoint(connectedAnchor_);
    // Without a connected body the anchor is already a world position.
    return connectedAnchor_;
}

void Joint::OnEnable() {
    world_ = &Engine::Current().Service<PhysicsWorld>();
    world_->Add(*this);
}

void Joint::OnDisable() {
    if (world_) world_->Remove(*this, false);
}

void Joint::OnDestroy() {
    if (world_) world_->Remove(*this, true);
}

void Joint::MarkChanged() {
    if (world_ && impl_->registered) world_->JointChanged(*this);
}

}  // namespace eng
