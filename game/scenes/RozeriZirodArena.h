#pragma once
// The Rozeri Zirod arena: a striped pitch with white lines in front of a stand full of fans under
// a bright sky, the white goal with its net at the right end, and the invisible walls that keep
// the play inside the picture. The play plane is z = kPlayPlaneZ.
#include <glm/vec3.hpp>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {

struct RozeriZirodArena {
    static constexpr float kPlayPlaneZ = 1.2f;  // world z of everything that plays
    static constexpr float kHalfWidth = 4.2f;   // the left wall's inner face at x = -kHalfWidth
    static constexpr float kRightWallX = 5.9f;  // the right wall's inner face, just behind the net
    // The invisible roof's underside, world y: far above a contestant at the top of one jump from
    // the ground (the body pulls its head and legs along: body centre about 6, head top about 7.5),
    // so a jump is never cut short; repeated taps stop here. The camera frames up to it.
    static constexpr float kCeiling = 13.0f;
    static constexpr float kGoalMouthX = 4.0f;  // the goal line
    static constexpr float kGoalBackX = 5.6f;   // the back of the net
    static constexpr float kGoalHeight = 3.0f;  // crossbar height (underside)
    static constexpr float kFrontBoardsZ = -4.4f;  // the low advertising boards in front of the pitch (their middle)
    static constexpr float kFrontBoardDepth = 0.2f;   // front to back; they stand on the grass

    eng::Transform* pitch = nullptr;     // parent of the ball (at z = kPlayPlaneZ - 2.2)
    eng::GameObject* goal = nullptr;     // the goal's root
    eng::Transform* net = nullptr;       // the net panels (punched on goals)
    eng::GameObject* goalTop = nullptr;  // the scoring collider inside the goal
    glm::vec3 confettiPoint{0.0f};       // where goal confetti bursts (world)
};

// Builds the arena into the scene being built.
RozeriZirodArena BuildRozeriZirodArena();

}  // namespace game
