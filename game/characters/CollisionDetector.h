#pragma once
// On a ragdoll's body part: a hit on a part not tagged "agent" switches the ragdoll on at once; a
// hit on an "agent" part is only raised on OnCollsionEnter.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng {
class Collision;
}

namespace game {

class RagDollActivationHandler;

class CollisionDetector : public eng::Component {
public:
    static inline eng::Ref<CollisionDetector> instance;  // the first detector created
    eng::Event<const eng::Collision&> OnCollsionEnter;
    eng::Ref<RagDollActivationHandler> ragDollActivationHandler;  // found in the part's parents
    std::string playerTag;                                        // the part's own tag

    void Awake() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
};

}  // namespace game
