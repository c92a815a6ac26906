/*
 * Moves a spike between two heights by flags that the two spawn calls keep mutually exclusive,
 * with Update doing the motion and switching the collider.
 */
#include "game/minigames/deadlysea/MoveUp.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace game {

void MoveUp::spawnSpikes() {
    spawn = true;
    despawn = false;
}

void MoveUp::despawnSpikes() {
    spawn = false;
    despawn = true;
}

void MoveUp::Start() {
    if (!boxCollider) boxCollider = GetComponent<eng::BoxCollider>();
}

void MoveUp::Update() {
    const float dt = eng::Time::deltaTime;
    if (spawn) {
        glm::vec3 p = transform().position();
        // The rise from -4.11 to -3.3 takes about 0.81 s. The collider is enabled on the first
        // update that finds the spike above the limit.
        if (p.y <= kRaisedHeight) {
            p.y += dt;
            transform().SetPosition(p);
        } else if (boxCollider) {
            boxCollider->SetEnabled(true);
        }
    }
    if (despawn) {
        if (boxCollider) boxCollider->SetEnabled(false);
        glm::vec3 p = transform().position();
        if (p.y >= kLoweredHeight) {
            p.y -= dt;
            transform().SetPosition(p);
        }
    }
}

}  // namespace game
