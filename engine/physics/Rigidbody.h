#pragma once
// A rigid body: the colliders on its object and below it (up to another body) move with it.
// Dynamic bodies are simulated and write their pose back to their transform after every step;
// kinematic bodies follow their transform. Writing the transform of any body teleports it.
// Property changes take effect before the next step; nothing needs to be re-created.
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace eng {

class PhysicsWorld;

namespace detail {
struct RigidbodyImpl;
}

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Mass in kg (> 0; usual 1..1000).
    float mass() const { return mass_; }
    void SetMass(float kg);
    // Linear velocity, world units/s. A kinematic body reads zero and ignores writes.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    // Angular velocity, world axes, radians/s. Same kinematic rule as velocity.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);
    // Kinematic: moved only by its transform (or MovePosition), pushes dynamic bodies.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    // World gravity applies to this body.
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    // Linear damping per second: v *= (1 − drag·step) each step; usual 0..10.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    // Angular damping per second, same rule; default 0.05.
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // Off: the body's colliders touch nothing (the body still moves).
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool on);
    // Frozen world axes of motion and rotation.
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);
    // Continuous collision detection against fast tunnelling (a swept sphere).
    bool continuous() const { return continuous_; }
    void SetContinuous(bool on);

    // Centre of mass in the object's local frame; computed from the colliders unless set.
    glm::vec3 centerOfMass() const;
    void SetCenterOfMass(const glm::vec3& local);
    void ResetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;
    // Diagonal of the inertia tensor about the centre of mass, local axes, kg·units².
    glm::vec3 inertiaTensor() const;

    // The body's world pose (the transform's after each step).
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Kinematic: moves there during the next step (pushing what is in the way).
    // Dynamic: placed there before the next step, keeping its velocity.
    void MovePosition(const glm::vec3& worldPosition);
    void MoveRotation(const glm::quat& worldRotation);

    // Forces (see ForceMode); refused with a log line when not finite. No effect on kinematic bodies.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode = ForceMode::Force);
    // Velocity of a world point moving with the body.
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- Used by the physics world. ----
    detail::RigidbodyImpl& impl() const { return *impl_; }
    bool isDynamic() const { return !isKinematic_; }
    PhysicsWorld* world() const { return world_; }

private:
    friend class PhysicsWorld;
    bool AddLinear(const glm::vec3& f, ForceMode mode, const char* what);
    bool AddAngular(const glm::vec3& t, ForceMode mode, const char* what);

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<detail::RigidbodyImpl> impl_;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool detectCollisions_ = true;
    bool continuous_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
};

}  // namespace eng
