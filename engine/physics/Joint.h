#pragma once
// Base of the joints: ties the body on this object to connectedBody (or to the world when none is
// given). Anchors are in each object's local frame; the joint's rest pose is the pose of the two
// bodies when it first enters the world.
#include <limits>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;

namespace detail {
struct JointImpl;
struct JointBuild;
}  // namespace detail

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    // The other body; nullptr ties the body to a fixed point in the world.
    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody* body);
    // Joint point in this object's local frame.
    const glm::vec3& anchor() const { return anchor_; }
    void SetAnchor(const glm::vec3& local);
    // Joint point in the connected object's local frame (or world, without a connected body);
    // computed from anchor when the joint enters the world while autoConfigureConnectedAnchor.
    const glm::vec3& connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(const glm::vec3& local);
    bool autoConfigureConnectedAnchor = true;
    // Main axis in this object's local frame (hinge axis, twist axis).
    const glm::vec3& axis() const { return axis_; }
    void SetAxis(const glm::vec3& local);
    // Whether the two joined bodies collide with each other (default no).
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);
    // The joint breaks (and leaves the world) when its reaction impulse per step exceeds
    // breakForce·step; infinity never breaks.
    float breakForce = std::numeric_limits<float>::infinity();
    // After each step, anchors drifted apart by more than projectionDistance (units) are brought
    // back to that distance by moving this object's body (or the connected one when this one is
    // not dynamic), so hard hits never tear a chain apart. Off: only the solver holds the joint.
    bool enableProjection = true;
    float projectionDistance = 0.005f;
    bool broken() const { return broken_; }

    // World positions of the two anchor points (equal when the joint holds perfectly).
    glm::vec3 worldAnchor() const;
    glm::vec3 worldConnectedAnchor() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- Used by the physics world. ----
    virtual void Build(detail::JointBuild& build) const = 0;
    detail::JointImpl& impl() const { return *impl_; }

protected:
    void MarkChanged();

private:
    friend class PhysicsWorld;  // its world breaks joints and fills in connected anchors
    void MarkBroken() { broken_ = true; }
    // Sets the connected anchor found when the joint enters the world.
    void ConfigureConnectedAnchor(const glm::vec3& local) { connectedAnchor_ = local; }

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<detail::JointImpl> impl_;
    Ref<Rigidbody> connectedBody_;
    glm::vec3 anchor_{0.0f};
    glm::vec3 connectedAnchor_{0.0f};
    glm::vec3 axis_{1.0f, 0.0f, 0.0f};
    bool enableCollision_ = false;
    bool broken_ = false;
};

}  // namespace eng
