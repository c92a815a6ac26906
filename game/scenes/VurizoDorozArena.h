#pragma once
// The Vurizo Doroz arena: a fiesta hall seen from the side (a warm backdrop with garlands of
// bunting, paper lanterns and balloons, a turquoise stage), the ceiling beam the pinata hangs from,
// and the invisible walls, floor and ceiling that keep the play in the picture. The ceiling
// collider is tagged "goalTop". The play plane is z = kPlayPlaneZ.
#include <glm/vec3.hpp>

namespace eng {
class GameObject;
}

namespace game {

struct VurizoDorozArena {
    static constexpr float kPlayPlaneZ = 1.0f;  // world z of everything that plays
    static constexpr float kHalfWidth = 5.6f;   // inner walls at x = ±kHalfWidth
    static constexpr float kCeiling = 14.2f;    // the ceiling's underside, world y
    static constexpr float kContestantRoof = 9.0f;  // the highest a contestant gets, world y
    static constexpr int kContestantRoofLayer = 11;  // touched by contestants only
    // Where the rope is tied (world), just under the ceiling beam.
    static constexpr glm::vec3 kRopeAnchor{0.0f, kCeiling, kPlayPlaneZ};

    eng::GameObject* ceiling = nullptr;  // the "goalTop" collider
};

// Builds the arena into the scene being built.
VurizoDorozArena BuildVurizoDorozArena();

}  // namespace game
