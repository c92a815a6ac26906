#pragma once
// A physics test context: a headless engine stepped by exact physics steps, helpers that build
// bodies, and a contact log that recording listeners fill in order.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "tools/scenes/TestWorld.h"
#include "tools/scenes/physics/ContactRecorder.h"

namespace eng::test {

class PhysicsTestContext {
public:
    PhysicsTestContext();
    ~PhysicsTestContext();

    Engine& engine() { return world_.engine(); }
    PhysicsWorld& physics() { return engine().Service<PhysicsWorld>(); }
    ContactLog log;

    // A box (mass 0: static, no body), optionally under a parent.
    GameObject& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, float mass,
                    Transform* parent = nullptr);
    GameObject& Sphere(const std::string& name, const glm::vec3& position, float radius, float mass,
                       Transform* parent = nullptr);
    // Adds a ContactRecorder writing into log.
    ContactRecorder& Record(GameObject& object);

    // Runs frames until exactly n more physics steps have been taken.
    void Steps(int n);
    // Runs the physics steps that make up this many seconds.
    void StepSeconds(float seconds);
    uint64_t step() { return physics().stepCount(); }

private:
    TestWorld world_;
    glm::vec3 savedGravity_;
};

}  // namespace eng::test
