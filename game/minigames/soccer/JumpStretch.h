#pragma once
// The juice of a jumping contestant (looks only, never play): the body stretches on take-off
// (1.15 tall, 0.9 wide), squashes on landing and breathes gently while it stands.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Rigidbody;
class Transform;
}  // namespace eng

namespace game {

class JumpStretch : public eng::Component {
public:
    eng::Ref<eng::Rigidbody> body;    // the main body whose motion is watched
    eng::Ref<eng::Transform> visual;  // the meshes scaled (never a collider's object)
    float takeOffSpeedJump = 15.0f;   // a rise in vertical speed this big in a frame is a jump, units/s
    float landingSpeed = 7.0f;        // falling at least this fast, then stopping, is a landing, units/s
    float recoverSeconds = 0.28f;     // time to spring back to rest

    void Update() override;
    // -1 full squash .. 0 rest .. +1 full stretch.
    float amount() const { return amount_; }

private:
    float amount_ = 0.0f;
    float previousVy_ = 0.0f;
    float breath_ = 0.0f;
};

}  // namespace game
