#pragma once
// Hands a contestant's body from its animated idle pose to physics: an AI contestant when the
// round's play begins, the player's at its first tap after that, anyone earlier when one of its
// parts is hit (CollisionDetector calls ActivateRagDoll).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class Rigidbody;
class Transform;
}  // namespace eng

namespace game {

class CharacterAnimator;
class CharacterHandler;

class RagDollActivationHandler : public eng::Component {
public:
    eng::Ref<eng::Transform> ragdollRoot;            // every ragdoll body lies under it (scene)
    eng::Ref<CharacterAnimator> animationController;  // the model's animation controller (scene)
    eng::Ref<CharacterHandler> characterHandler;      // on the same object; tells player from AI
    std::vector<eng::Ref<eng::Rigidbody>> bodies;     // collected at start
    bool isIdle = true;                               // still held by the animation

    void Start() override;
    // Hands the body to physics now: the first call while idle acts.
    void ActivateRagDoll();
    // true: moved only by the animation; false: simulated.
    void SetIsKinematic(bool value);

private:
    eng::Routine WaitForPlay();
    eng::RoutineHandle waiting_;
};

}  // namespace game
