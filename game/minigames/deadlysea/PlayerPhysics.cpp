/*
 * Watches one body each frame, in a fixed order: detect an AI that has stopped moving, redirect
 * it, then cap the speed. Spike contacts are handled apart from this, with canLose limiting how
 * often they reach DeadlySeaController.
 */
#include "game/minigames/deadlysea/PlayerPhysics.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/minigames/deadlysea/DeadlySeaController.h"
#include "game/minigames/deadlysea/Player.h"

namespace game {

void PlayerPhysics::Start() {
    if (!body) body = GetComponent<eng::Rigidbody>();
    if (auto* player = transform().root().gameObject().GetComponent<Player>())
        isAI = player->GetCharacterType() == CharacterType::AI;
    lastAIFbxRootPosition = transform().position();
    lastPositionTime = eng::Time::time;
}

void PlayerPhysics::Update() {
    if (!body) return;
    if (isAI) {
        const glm::vec3 p = transform().position();
        const glm::vec3 moved = p - lastAIFbxRootPosition;
        // Compares squared lengths, so 0.25 means half a unit. Slow drift adds up, because the
        // reference point moves only once that distance is reached.
        if (glm::dot(moved, moved) >= kStuckDistanceSq) {
            lastAIFbxRootPosition = p;
            lastPositionTime = eng::Time::time;
        } else if (eng::Time::time - lastPositionTime > kStuckSeconds) {
            // Toward (0, 5) in the arena's plane (the arena sits at its own depth).
            body->SetVelocity(glm::vec3(kRescuePoint.x - p.x, kRescuePoint.y - p.y, 0.0f));
            // Restarting the clock gives the body another full 3 seconds before the next rescue.
            lastPositionTime = eng::Time::time;
        }
    }
    // Read after the rescue, so that velocity is capped too: from (0, -5) the rescue asks for 10
    // and leaves with 6.
    const glm::vec3 v = body->velocity();
    const float speed = glm::length(v);
    if (speed > maximumVelocity) body->SetVelocity(v * (maximumVelocity / speed));
    lastFrameVelocity = body->velocity();
}

void PlayerPhysics::OnCollisionEnter(const eng::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->name.find("Spike") == std::string::npos) return;
    if (body) {
        // Away from the arena's centre line, measured in its plane.
        const glm::vec3 p = transform().position();
        const glm::vec3 inPlane{p.x, p.y, 0.0f};
        // At the exact centre there is no direction, and normalising a zero vector would give NaN.
        if (glm::length(inPlane) > 0.0f)
            body->AddRelativeForce(kSpikeShove * glm::normalize(inPlane), eng::ForceMode::Force);
    }
    // The force above acts on each spike contact; canLose holds back only the score.
    if (!canLose) return;
    if (DeadlySeaController::Instance) DeadlySeaController::Instance->AssignScore(&transform().root().gameObject());
    canLose = false;
    Invoke([this] { canLose = true; }, kSpikeRearm, "RearmSpikes");
}

}  // namespace game
