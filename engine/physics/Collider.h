#pragma once
// Base of the collider shapes. A collider belongs to the nearest Rigidbody on its object or an
// ancestor; without one it is static. It takes part in the world while it is enabled and its
// object is active; its layer is its object's layer.
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace eng {

class PhysicMaterial;
class PhysicsWorld;
class Rigidbody;

namespace detail {
struct ColliderImpl;
struct ColliderShape;
}  // namespace detail

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A trigger reports overlaps (OnTrigger*) and never pushes; settable at any time.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Surface material (nullptr: friction 0.6, bounciness 0).
    const std::shared_ptr<PhysicMaterial>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<PhysicMaterial> material);
    // The body this collider moves with, or nullptr when static.
    Rigidbody* attachedRigidbody() const;
    // Its object's layer, 0..31.
    int layer() const;
    // A serial number, unique within the run; orders contact calls deterministically.
    uint64_t serial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- Used by the physics world. ----
    // Builds the shape in the collider's own frame, scaled by the object's world scale; onBody:
    // it will move with a body (a mesh then collides as its convex hull).
    virtual std::unique_ptr<detail::ColliderShape> BuildShape(const glm::vec3& scale, bool onBody) const = 0;
    detail::ColliderImpl& impl() const { return *impl_; }

protected:
    // The shape changed: the world rebuilds it before the next step.
    void MarkShapeChanged();

private:
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<detail::ColliderImpl> impl_;
    std::shared_ptr<PhysicMaterial> material_;
    uint64_t serial_ = 0;
    bool isTrigger_ = false;
};

}  // namespace eng
