#pragma once
// The engine's physics world (a per-engine service): stepped at every fixed step after the
// components' FixedUpdate, then raises contact and trigger calls. Structural changes made by
// components (activation, kinematic switches, collider changes, joints) are applied just before
// the next step or query.
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/EngineService.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Engine;
class Rigidbody;
class Collider;
class Joint;

class PhysicsWorld final : public EngineService {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    int order() const override { return 0; }
    void OnFixedStep(float dt) override;

    // Fixed steps taken so far.
    uint64_t stepCount() const;
    // Solver iterations per substep (default 10; more keeps long joint chains tighter).
    void SetSolverIterations(int iterations);
    int solverIterations() const;
    // Substeps per fixed step (default 2): fast limbs and balls tunnel less.
    void SetSubsteps(int substeps);
    int substeps() const;
    // Steps a separated pair may stay apart before its exit is reported (default 2).
    void SetContactHysteresis(int steps);

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                 RaycastHit& hit);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // Bodies and colliders currently in the simulation.
    int bodyCount() const;
    int colliderCount() const;

    // ---- Called by the physics components. ----
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body, bool destroying);
    void Add(Collider& collider);
    void Remove(Collider& collider, bool destroying);
    void Add(Joint& joint);
    void Remove(Joint& joint, bool destroying);
    void BodyChanged(Rigidbody& body);        // kinematic, filter or shape-affecting change
    void BodySwitched(Rigidbody& body);      // kinematic or collision detection switched: the shapes stay
    void ColliderChanged(Collider& collider); // shape, trigger or material change
    void JointChanged(Joint& joint);
    // Applies pending structural changes now (done before each step and query).
    void Sync();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
