/*
 * Ties a collider's component life cycle to the physics world: enabling adds it, disabling or
 * destroying removes it, and shape changes are reported while it is registered.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletImpl.h"

namespace eng {

namespace {
uint64_t g_nextSerial = 0;
}

// The counter is raised before use, so serials start at 1 and follow construction order.
Collider::Collider() : impl_(std::make_unique<detail::ColliderImpl>()), serial_(++g_nextSerial) {}

Collider::~Collider() {
    // Covers a collider that is still registered when it is deleted, so the world does not keep a
    // dangling pointer.
    if (world_ && impl_->registered) world_->Remove(*this, true);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    MarkShapeChanged();
}

void Collider::SetMaterial(std::shared_ptr<PhysicMaterial> material) { material_ = std::move(material); }

Rigidbody* Collider::attachedRigidbody() const {
    // While registered, the recorded owner wins; otherwise the hierarchy is searched.
    if (impl_->registered && impl_->owner) return impl_->owner;
    return GetComponentInParent<Rigidbody>(true);
}

int Collider::layer() const { return gameObject().layer; }

void Collider::OnEnable() {
    world_ = &Engine::Current().Service<PhysicsWorld>();
    world_->Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this, false);
}

void Collider::OnDestroy() {
    if (world_) world_->Remove(*this, true);
}

void Collider::MarkShapeChanged() {
    // The version rises even while unregistered, so changes made then are still counted.
    ++impl_->shapeVersion;
    if (world_ && impl_->registered) world_->ColliderChanged(*this);
}

}  // namespace eng
