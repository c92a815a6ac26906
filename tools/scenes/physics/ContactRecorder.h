#pragma once
// A recording listener for contacts: every collision and trigger call its object receives, in
// order, into a log shared by the test.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace eng::test {

struct ContactEvent {
    enum class Kind { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };
    Kind kind;
    std::string receiver;        // object of the receiving component
    std::string other;           // Collision.gameObject (or the other collider's object)
    std::string otherTransform;  // Collision.transform's object
    std::string otherBody;       // Collision.rigidbody's object, or "" when static
    glm::vec3 impulse{0.0f};
    uint64_t step = 0;           // physics step in which it was raised
};

class ContactLog {
public:
    std::vector<ContactEvent> events;
    // How many events of this kind the receiver got (from `other`, when given).
    int Count(ContactEvent::Kind kind, const std::string& receiver, const std::string& other = "") const;
    // The first such event, or nullptr.
    const ContactEvent* First(ContactEvent::Kind kind, const std::string& receiver) const;
    void Clear() { events.clear(); }
};

class ContactRecorder : public Component {
public:
    explicit ContactRecorder(ContactLog& log) : log_(&log) {}
    void OnCollisionEnter(const Collision& c) override { Note(ContactEvent::Kind::CollisionEnter, c); }
    void OnCollisionStay(const Collision& c) override { Note(ContactEvent::Kind::CollisionStay, c); }
    void OnCollisionExit(const Collision& c) override { Note(ContactEvent::Kind::CollisionExit, c); }
    void OnTriggerEnter(Collider& other) override { Note(ContactEvent::Kind::TriggerEnter, other); }
    void OnTriggerStay(Collider& other) override { Note(ContactEvent::Kind::TriggerStay, other); }
    void OnTriggerExit(Collider& other) override { Note(ContactEvent::Kind::TriggerExit, other); }

private:
    void Note(ContactEvent::Kind kind, const Collision& c);
    void Note(ContactEvent::Kind kind, Collider& other);
    ContactLog* log_;
};

}  // namespace eng::test
