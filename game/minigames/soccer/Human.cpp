/*
 * Moves a jointed character by writing velocities: Start gathers its bodies, Update adds the
 * character's own gravity to each of them, and Jump replaces the main body's velocity. Update has
 * no effect until Start has filled the list.
 */
#include "game/minigames/soccer/Human.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/RagDollActivationHandler.h"

namespace game {

void Human::Start() {
    rigidBodyObjects.clear();
    if (rigidBody) {
        rigidBody->SetUseGravity(false);
        rigidBodyObjects.emplace_back(rigidBody.get());
    }
    for (eng::Rigidbody* body : GetComponentsInChildren<eng::Rigidbody>(true)) {
        body->SetUseGravity(false);
        // The main body is already in the list; a second entry would give it gravity twice a
        // frame.
        if (body != rigidBody.get()) rigidBodyObjects.emplace_back(body);
    }
}

void Human::Update() {
    const glm::vec3 delta = Gravity * eng::Time::deltaTime;
    for (const auto& body : rigidBodyObjects)
        if (body) body->SetVelocity(body->velocity() + delta);
}

void Human::ReleaseRagdoll() {
    if (auto* ragdoll = GetComponentInChildren<RagDollActivationHandler>()) ragdoll->ActivateRagDoll();
}

void Human::Jump(int direction) {
    if (!rigidBody) return;
    ReleaseRagdoll();  // a body still held by its pose could not be thrown
    // Up means against Gravity: y = -9.81 gives +35, y = +9.81 gives -35.
    const float up = Gravity.y >= 0.0f ? -kJumpUpSpeed : kJumpUpSpeed;
    rigidBody->SetVelocity({kJumpSideSpeed * static_cast<float>(direction), up, 0.0f});
}

glm::vec3 Human::BodyPosition() const {
    return rigidBody ? rigidBody->position() : transform().position();
}

}  // namespace game
