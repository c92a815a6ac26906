#pragma once
// What a contact call tells a component about the other side. Pointers are valid during the call.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/ContactPoint.h"

namespace eng {

class GameObject;
class Collider;
class Rigidbody;
class Transform;

class Collision {
public:
    GameObject* gameObject = nullptr;  // the other collider's object
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body, or nullptr for a static collider
    Transform* transform = nullptr;    // the other body's transform if it has one, else its collider's
    // Total impulse (N·s) that resolved the contact in this step, as applied to the receiving side.
    // The enter call also counts the impulse of the approach steps just before the touch.
    glm::vec3 impulse{0.0f};
    // Velocity of the receiving side minus that of the other side at the first contact point (units/s).
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;  // points touching in this step

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace eng
