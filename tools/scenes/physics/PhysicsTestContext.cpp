/*
 * Builds bodies, advances the world by counted physics steps and logs the contacts that objects
 * receive. While the world steps, each recorder appends events to the shared log, stamped with the
 * physics step; Count and First then search that log by kind and receiver. Objects are matched by
 * name, so a test needs distinct names to tell them apart.
 */
#include "tools/scenes/physics/PhysicsTestContext.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace eng::test {

int ContactLog::Count(ContactEvent::Kind kind, const std::string& receiver, const std::string& other) const {
    int n = 0;
    for (const auto& e : events)
        if (e.kind == kind && e.receiver == receiver && (other.empty() || e.other == other)) ++n;
    return n;
}

// The pointer leads into the events vector: recording another event or clearing the log can
// invalidate it.
const ContactEvent* ContactLog::First(ContactEvent::Kind kind, const std::string& receiver) const {
    for (const auto& e : events)
        if (e.kind == kind && e.receiver == receiver) return &e;
    return nullptr;
}

void ContactRecorder::Note(ContactEvent::Kind kind, const Collision& c) {
    ContactEvent e{kind, gameObject().name, c.gameObject ? c.gameObject->name : "",
                   c.transform ? c.transform->gameObject().name : "", c.rigidbody ? c.rigidbody->gameObject().name : "",
                   c.impulse, Engine::Current().Service<PhysicsWorld>().stepCount()};
    log_->events.push_back(e);
}

void ContactRecorder::Note(ContactEvent::Kind kind, Collider& other) {
    Rigidbody* body = other.attachedRigidbody();
    // A trigger call brings only a collider, so the transform's name is taken from its attached
    // body, or from the collider's own object when it has none, and the impulse is zero.
    ContactEvent e{kind, gameObject().name, other.gameObject().name,
                   body ? body->gameObject().name : other.gameObject().name, body ? body->gameObject().name : "",
                   glm::vec3(0.0f), Engine::Current().Service<PhysicsWorld>().stepCount()};
    log_->events.push_back(e);
}

// Sets the step length and time scale that the step counts rely on, and remembers gravity so that
// a test may change it until the destructor puts it back.
PhysicsTestContext::PhysicsTestContext() : savedGravity_(Physics::gravity) {
    Time::fixedDeltaTime = 0.02f;
    Time::timeScale = 1.0f;
}

PhysicsTestContext::~PhysicsTestContext() { Physics::gravity = savedGravity_; }

GameObject& PhysicsTestContext::Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                                    float mass, Transform* parent) {
    GameObject& go = GameObject::Create(name, parent);
    go.transform().SetPosition(position);
    go.AddComponent<BoxCollider>().SetSize(size);
    if (mass > 0) go.AddComponent<Rigidbody>().SetMass(mass);
    return go;
}

GameObject& PhysicsTestContext::Sphere(const std::string& name, const glm::vec3& position, float radius, float mass,
                                       Transform* parent) {
    GameObject& go = GameObject::Create(name, parent);
    go.transform().SetPosition(position);
    go.AddComponent<SphereCollider>().SetRadius(radius);
    if (mass > 0) go.AddComponent<Rigidbody>().SetMass(mass);
    return go;
}

// The recorder keeps a pointer to log, which is declared before world_ and therefore destroyed
// after it.
ContactRecorder& PhysicsTestContext::Record(GameObject& object) { return object.AddComponent<ContactRecorder>(log); }

// Counts physics steps, not frames, because the two differ: at 1/60 s a frame and 0.02 s a step,
// six frames cover only five steps.
void PhysicsTestContext::Steps(int n) {
    const uint64_t target = physics().stepCount() + static_cast<uint64_t>(n);
    while (physics().stepCount() < target) world_.Step(1);
}

void PhysicsTestContext::StepSeconds(float seconds) {
    // Rounds to the nearest step, so a quotient just under a whole number loses none: 0.5 s at
    // 0.02 s gives 25.
    Steps(static_cast<int>(std::lround(seconds / Time::fixedDeltaTime)));
}

}  // namespace eng::test
