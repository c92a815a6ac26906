#pragma once
// One point of a contact, as seen from the receiving side.
#include <glm/vec3.hpp>

namespace eng {

class Collider;

struct ContactPoint {
    glm::vec3 point{0.0f};   // world position, on the other collider's surface
    glm::vec3 normal{0.0f};  // world unit normal, pointing from the other collider toward this one
    float separation = 0.0f; // distance of the surfaces (negative: penetration)
    float impulse = 0.0f;    // impulse (N·s) the solver applied at this point in the step
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace eng
