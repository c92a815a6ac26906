#pragma once
// A jumping contestant: a floppy character of a few jointed rigid bodies that carries its own
// gravity and moves only by jumping. Each jump throws the main body diagonally up and to the left
// or right; the rest of the body follows through its joints. Cooldowns belong to the callers.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Rigidbody;
}

namespace game {

class Human : public eng::Component {
public:
    // Speed a jump gives the main body along x (times the direction) and along y, units/s.
    static constexpr float kJumpSideSpeed = 10.0f;
    static constexpr float kJumpUpSpeed = 35.0f;

    eng::Ref<eng::Rigidbody> rigidBody;  // the main body a jump throws (scene)
    // The character's own gravity, units/s², applied every frame in place of the world's (scene).
    glm::vec3 Gravity{0.0f, -9.81f, 0.0f};
    // Every body of the character, the main body included; collected when the character starts.
    std::vector<eng::Ref<eng::Rigidbody>> rigidBodyObjects;

    // Switches the world's gravity off on every body of the character and collects them.
    void Start() override;
    // velocity += Gravity x frame time on every body (the frame loop, not the physics step).
    void Update() override;

    // Sets the main body's velocity to (10 x direction, ±35, 0): direction -1 jumps toward world
    // -x, +1 toward +x; the upward part is negated when Gravity points up (y >= 0). Always jumps.
    virtual void Jump(int direction);

    // The main body's world position (this object's when it has no main body).
    glm::vec3 BodyPosition() const;

protected:
    // Switches the character's ragdoll on (when it has one still held by its idle pose).
    void ReleaseRagdoll();
};

}  // namespace game
