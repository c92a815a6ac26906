#pragma once
// The physics queries and settings of the current engine's world.
#include <limits>

#include <glm/vec3.hpp>

#include "engine/core/EngineDefaults.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Physics {
public:
    // World gravity, units/s²; read at every step.
    static inline glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    // Whether ray casts hit trigger colliders.
    static inline bool queriesHitTriggers = true;

    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int AllLayers = -1;
    static constexpr int DefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    // Nearest hit of the ray on the layers of layerMask (bit n = layer n), within maxDistance.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                        RaycastHit& hit);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DefaultRaycastLayers);

    // Layers a and b (0..31) stop (ignore = true) or start touching; takes effect before the next step.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    // Back to the defaults above (every new Engine does this).
    static void ResetDefaults() {
        gravity = glm::vec3(0.0f, -9.81f, 0.0f);
        queriesHitTriggers = true;
    }
};
inline const bool kPhysicsDefaultsRegistered = EngineDefaults::Add(&Physics::ResetDefaults);

}  // namespace eng
