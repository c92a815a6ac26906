/*
 * Keeps a body's settings on the component and carries them over to a Bullet body that the physics
 * world owns the stepping of. Velocity, force and pose calls reach that body through Live, which
 * first lets the world apply pending changes, so even a getter can trigger a sync. While the body
 * is out of the simulation, velocities are held in the impl and poses come from the transform, but
 * forces are dropped. Damping, gravity, axis locks and sweep settings go through ApplyBodyParams,
 * while kinematic, collision and centre-of-mass changes are reported to the world instead.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletImpl.h"

namespace eng {

using detail::Finite;
using detail::ToBt;
using detail::ToGlm;

namespace {
// Bullet damps by (1 − d)^dt per step; we want (1 − drag·dt) per step.
float BulletDamping(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0.0f;
    // Solves (1 − d)^dt = 1 − drag·dt for d. With drag 5 and dt 0.02, perStep is 0.9 and d = 1 −
    // 0.9^50, about 0.995; Bullet's power of 0.02 then gives 0.9 back. Once drag·dt reaches 1 the
    // result is 1, a full stop, instead of a reversed velocity.
    const float perStep = std::max(0.0f, 1.0f - drag * dt);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}
// The Bullet body, with pending structural changes (a kinematic switch, a new collider) applied
// first, so a velocity written right after a switch is not lost in the rebuild.
btRigidBody* Live(const Rigidbody& b) {
    auto& impl = b.impl();
    // An unregistered body has nothing to sync. After the sync the result can still be null, so
    // callers need a path for a body outside the simulation.
    if (impl.registered && impl.dirty && b.world()) b.world()->Sync();
    return impl.inWorld ? impl.rb.get() : nullptr;
}
}  // namespace

// Uses the Bullet body directly rather than through Live, so it neither syncs nor needs the body
// to be in the world. With no Bullet body yet, the settings just stay in the component's fields.
void detail::ApplyBodyParams(Rigidbody& body) {
    auto& impl = body.impl();
    btRigidBody* rb = impl.rb.get();
    if (!rb) return;
    const float dt = Time::fixedDeltaTime;
    rb->setDamping(BulletDamping(body.drag(), dt), BulletDamping(body.angularDrag(), dt));
    // Bullet overwrites a dynamic body's gravity with the world's when the body is added, unless
    // the flag is set. Flag and vector therefore change together, or a body without gravity would
    // start falling after being added again.
    if (body.useGravity() && !body.isKinematic()) {
        rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(ToBt(Physics::gravity));
    } else {
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(btVector3(0, 0, 0));
    }
    const auto c = body.constraints();
    rb->setLinearFactor(btVector3(HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                  HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                  HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    rb->setAngularFactor(btVector3(HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                   HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                   HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
    // Bullet sweeps a sphere when a step's motion exceeds the threshold; a zero threshold turns
    // this off. A bounding radius of 0.5 gives a threshold of 0.25 and a sphere of 0.2. Both
    // follow the current shape, so a new shape needs this run again.
    if (body.continuous()) {
        btVector3 center;
        btScalar radius;
        rb->getCollisionShape()->getBoundingSphere(center, radius);
        rb->setCcdMotionThreshold(radius * 0.5f);
        rb->setCcdSweptSphereRadius(radius * 0.4f);
    } else {
        rb->setCcdMotionThreshold(0);
    }
}

Rigidbody::Rigidbody() : impl_(std::make_unique<detail::RigidbodyImpl>()) {}

// Covers a body that is still registered at destruction, so the world is told before the impl goes
// away.
Rigidbody::~Rigidbody() {
    if (world_ && impl_->registered) world_->Remove(*this, true);
}

void Rigidbody::OnEnable() {
    world_ = &Engine::Current().Service<PhysicsWorld>();
    world_->Add(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this, false);
}

void Rigidbody::OnDestroy() {
    if (world_) world_->Remove(*this, true);
}

void Rigidbody::SetMass(float kg) {
    if (!std::isfinite(kg) || kg <= 0) {
        Log::Warning("Rigidbody '{}': refused mass {}", name(), kg);
        return;
    }
    mass_ = kg;
    // The stored inertia is per kilogram, so 0.4 on an axis at 10 kg gives 4. The world-space
    // tensor is a cached product and must be refreshed after the change. A kinematic body only
    // records the new mass.
    if (btRigidBody* rb = Live(*this); rb && !isKinematic_) {
        rb->setMassProps(kg, impl_->inertia * kg);
        rb->updateInertiaTensor();
        rb->activate(true);
    }
}

glm::vec3 Rigidbody::velocity() const {
    if (isKinematic_) return glm::vec3(0.0f);
    if (btRigidBody* rb = Live(*this)) return ToGlm(rb->getLinearVelocity());
    return ToGlm(impl_->velocity);
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (!Finite(v)) {
        Log::Warning("Rigidbody '{}': refused a velocity that is not finite", name());
        return;
    }
    if (isKinematic_) return;
    if (btRigidBody* rb = Live(*this)) {
        rb->setLinearVelocity(ToBt(v));
        rb->activate(true);
    } else {
        // Kept for a body outside the simulation, and what velocity() returns until it enters.
        impl_->velocity = ToBt(v);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (isKinematic_) return glm::vec3(0.0f);
    if (btRigidBody* rb = Live(*this)) return ToGlm(rb->getAngularVelocity());
    return ToGlm(impl_->angularVelocity);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (!Finite(w)) {
        Log::Warning("Rigidbody '{}': refused an angular velocity that is not finite", name());
        return;
    }
    if (isKinematic_) return;
    if (btRigidBody* rb = Live(*this)) {
        rb->setAngularVelocity(ToBt(w));
        rb->activate(true);
    } else {
        impl_->angularVelocity = ToBt(w);
    }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    // Clears both the held velocities and, below, the live ones, so no old motion survives a
    // switch in either direction.
    impl_->velocity = impl_->angularVelocity = btVector3(0, 0, 0);
    if (btRigidBody* rb = Live(*this)) {
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (world_ && impl_->registered) world_->BodySwitched(*this);
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    detail::ApplyBodyParams(*this);
    if (btRigidBody* rb = Live(*this)) rb->activate(true);
}

void Rigidbody::SetDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0) {
        Log::Warning("Rigidbody '{}': refused drag {}", name(), drag);
        return;
    }
    drag_ = drag;
    detail::ApplyBodyParams(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0) {
        Log::Warning("Rigidbody '{}': refused angular drag {}", name(), drag);
        return;
    }
    angularDrag_ = drag;
    detail::ApplyBodyParams(*this);
}

void Rigidbody::SetDetectCollisions(bool on) {
    if (detectCollisions_ == on) return;
    detectCollisions_ = on;
    if (world_ && impl_->registered) world_->BodySwitched(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    detail::ApplyBodyParams(*this);
}

void Rigidbody::SetContinuous(bool on) {
    continuous_ = on;
    detail::ApplyBodyParams(*this);
}

glm::vec3 Rigidbody::centerOfMass() const {
    if (impl_->comSet) return impl_->comLocal;
    // The computed offset is in world-scale units along the body's axes, so it is divided by
    // scale: an offset of 1 at scale 2 reads as 0.5. An axis with zero scale yields 0 instead of
    // dividing by zero.
    const glm::vec3 s = transform().lossyScale();
    const glm::vec3 off = ToGlm(impl_->comOffset);
    return {s.x != 0 ? off.x / s.x : 0, s.y != 0 ? off.y / s.y : 0, s.z != 0 ? off.z / s.z : 0};
}

void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
    if (!Finite(local)) {
        Log::Warning("Rigidbody '{}': refused a centre of mass that is not finite", name());
        return;
    }
    impl_->comSet = true;
    impl_->comLocal = local;
    if (world_ && impl_->registered) world_->BodyChanged(*this);
}

void Rigidbody::ResetCenterOfMass() {
    impl_->comSet = false;
    if (world_ && impl_->registered) world_->BodyChanged(*this);
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (btRigidBody* rb = Live(*this)) return ToGlm(rb->getCenterOfMassPosition());
    return transform().position() + transform().rotation() * ToGlm(impl_->comOffset);
}

glm::vec3 Rigidbody::inertiaTensor() const { return ToGlm(impl_->inertia) * mass_; }

glm::vec3 Rigidbody::position() const {
    if (btRigidBody* rb = Live(*this)) {
        const btTransform& t = rb->getWorldTransform();
        // Bullet places a body's origin at its centre of mass, so the rotated offset is taken off.
        // Unrotated, an origin at height 6 with an offset of 1 gives an object at 5.
        return ToGlm(t.getOrigin() - t.getBasis() * impl_->comOffset);
    }
    return transform().position();
}

glm::quat Rigidbody::rotation() const {
    if (btRigidBody* rb = Live(*this)) return ToGlm(rb->getWorldTransform().getRotation());
    return transform().rotation();
}

void Rigidbody::MovePosition(const glm::vec3& p) {
    if (!Finite(p)) {
        Log::Warning("Rigidbody '{}': refused a position that is not finite", name());
        return;
    }
    impl_->targetPosition = ToBt(p);
}

void Rigidbody::MoveRotation(const glm::quat& q) {
    // A near-zero quaternion has no direction to normalize and is refused with the same message.
    if (!Finite(q) || glm::length(q) < 1e-6f) {
        Log::Warning("Rigidbody '{}': refused a rotation that is not finite", name());
        return;
    }
    impl_->targetRotation = ToBt(glm::normalize(q));
}

// Returns true only if the force reached a dynamic body in the simulation. Bullet's calls expect
// force or impulse, so the two mass-independent modes multiply by mass first: acceleration 3 on 2
// kg becomes force 6, which Bullet divides by mass again.
bool Rigidbody::AddLinear(const glm::vec3& f, ForceMode mode, const char* what) {
    if (!Finite(f)) {
        Log::Warning("Rigidbody '{}': refused {} that is not finite", name(), what);
        return false;
    }
    btRigidBody* rb = Live(*this);
    if (!rb || isKinematic_) return false;
    const btVector3 v = ToBt(f);
    switch (mode) {
        case ForceMode::Force: rb->applyCentralForce(v); break;
        case ForceMode::Acceleration: rb->applyCentralForce(v * mass_); break;
        case ForceMode::Impulse: rb->applyCentralImpulse(v); break;
        case ForceMode::VelocityChange: rb->applyCentralImpulse(v * mass_); break;
    }
    rb->activate(true);
    return true;
}

bool Rigidbody::AddAngular(const glm::vec3& t, ForceMode mode, const char* what) {
    if (!Finite(t)) {
        Log::Warning("Rigidbody '{}': refused {} that is not finite", name(), what);
        return false;
    }
    btRigidBody* rb = Live(*this);
    if (!rb || isKinematic_) return false;
    const btVector3 v = ToBt(t);
    // Acceleration and velocity-change modes ignore the inertia: scale by the world inertia tensor.
    const auto inertiaTimes = [&](const btVector3& x) {
        const btMatrix3x3& inv = rb->getInvInertiaTensorWorld();
        const btScalar det = inv.determinant();
        // Recovers the inertia by inverting Bullet's inverse tensor. A determinant near zero
        // cannot be inverted reliably, so mass stands in for inertia there.
        return std::abs(det) > 1e-20f ? inv.inverse() * x : x * mass_;
    };
    switch (mode) {
        case ForceMode::Force: rb->applyTorque(v); break;
        case ForceMode::Acceleration: rb->applyTorque(inertiaTimes(v)); break;
        case ForceMode::Impulse: rb->applyTorqueImpulse(v); break;
        // Writes the velocity directly, so the angular factor must be applied by hand to keep
        // frozen axes still.
        case ForceMode::VelocityChange: rb->setAngularVelocity(rb->getAngularVelocity() + v * rb->getAngularFactor()); break;
    }
    rb->activate(true);
    return true;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) { AddLinear(force, mode, "a force"); }

void Rigidbody::AddRelativeForce(const glm::vec3& localForce, ForceMode mode) {
    if (!Finite(localForce)) {
        Log::Warning("Rigidbody '{}': refused a force that is not finite", name());
        return;
    }
    AddLinear(rotation() * localForce, mode, "a force");
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (!Finite(worldPoint)) {
        Log::Warning("Rigidbody '{}': refused a force position that is not finite", name());
        return;
    }
    // Success means a live dynamic body exists, which the unchecked pointer below relies on.
    if (!AddLinear(force, mode, "a force")) return;
    // The lever arm starts at the centre of mass, so a push through it adds no spin. An arm of (1,
    // 0, 0) with force (0, 0, 10) gives torque (0, −10, 0).
    const glm::vec3 arm = worldPoint - worldCenterOfMass();
    const glm::vec3 torque = glm::cross(arm, force);
    btRigidBody* rb = Live(*this);
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: rb->applyTorque(t * rb->getLinearFactor()); break;
        case ForceMode::Acceleration: rb->applyTorque(t * mass_); break;
        case ForceMode::Impulse: rb->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: rb->applyTorqueImpulse(t * mass_); break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) { AddAngular(torque, mode, "a torque"); }

void Rigidbody::AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode) {
    if (!Finite(localTorque)) {
        Log::Warning("Rigidbody '{}': refused a torque that is not finite", name());
        return;
    }
    AddAngular(rotation() * localTorque, mode, "a torque");
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    if (isKinematic_) return glm::vec3(0.0f);
    if (btRigidBody* rb = Live(*this))
        return ToGlm(rb->getVelocityInLocalPoint(ToBt(worldPoint) - rb->getCenterOfMassPosition()));
    // Outside the simulation the held linear velocity is returned without any spin contribution.
    return ToGlm(impl_->velocity);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* rb = Live(*this);
    return rb && rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (btRigidBody* rb = Live(*this); rb && !isKinematic_) {
        // Velocities are zeroed first, so the body does not resume its old motion when woken.
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        rb->forceActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* rb = Live(*this); rb && !isKinematic_) rb->activate(true);
}

}  // namespace eng
