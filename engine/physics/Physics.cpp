/*
 * Forwards static physics calls to the PhysicsWorld service of the current engine. The world is
 * looked up on each call and not kept, so a call acts on whichever engine is current at that
 * moment. The shorter Raycast overloads end in the first one.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit) {
    return Engine::Current().Service<PhysicsWorld>().Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    return Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask) {
    // The details of the hit are dropped; the caller learns just whether something was struck.
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, layerMask, hit);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    Engine::Current().Service<PhysicsWorld>().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return Engine::Current().Service<PhysicsWorld>().GetIgnoreLayerCollision(a, b);
}

}  // namespace eng
