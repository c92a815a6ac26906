#pragma once
// One rising spike: when told to spawn it rises at one unit per second to its raised height and
// arms its collider; when told to despawn it disarms at once and sinks back.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class BoxCollider;
}

namespace game {

class MoveUp : public eng::Component {
public:
    static constexpr float kRaisedHeight = -3.3f;  // world y at which it stops rising
    static constexpr float kLoweredHeight = -4.11f;  // world y at which it stops sinking

    bool spawn = false;
    bool despawn = false;
    eng::Ref<eng::BoxCollider> boxCollider;  // its own collider (found at start when not set)

    void spawnSpikes();
    void despawnSpikes();
    void Start() override;
    void Update() override;
};

}  // namespace game
