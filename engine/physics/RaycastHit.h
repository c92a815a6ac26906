#pragma once
// The nearest hit of a ray cast.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};         // world position of the hit
    glm::vec3 normal{0.0f};        // world unit surface normal at the hit
    float distance = 0.0f;         // from the ray's origin, units
    Collider* collider = nullptr;  // the collider hit
    Rigidbody* rigidbody = nullptr;  // its body, if any
    Transform* transform = nullptr;  // the body's transform if any, else the collider's
    // Texture coordinates at the hit, from the hit triangle's UVs (mesh colliders with UVs; else 0,0).
    glm::vec2 textureCoord{0.0f};
    int triangleIndex = -1;        // hit triangle of a mesh collider, else -1
};

}  // namespace eng
