#include "game/characters/CollisionDetector.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/characters/RagDollActivationHandler.h"

namespace game {

void CollisionDetector::Awake() {
    if (!instance) instance = this;
    playerTag = gameObject().tag;
    // The handler sits on the model, which is this part or one of its parents; a carried torso's
    // body is above the model, so look down from it too.
    ragDollActivationHandler = GetComponentInParent<RagDollActivationHandler>(true);
    if (!ragDollActivationHandler) ragDollActivationHandler = GetComponentInChildren<RagDollActivationHandler>(true);
}

void CollisionDetector::OnCollisionEnter(const eng::Collision& collision) {
    if (playerTag != "agent") {
        if (ragDollActivationHandler) ragDollActivationHandler->ActivateRagDoll();
        return;
    }
    OnCollsionEnter.Invoke(collision);
}

}  // namespace game
