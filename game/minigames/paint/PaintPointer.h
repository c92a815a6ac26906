#pragma once
// A contestant's paint pointer: follows the contestant's root bone and keeps facing the wall
// (+z), so the brush lands where the body floats however the ragdoll tumbles.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

namespace game {

class PaintPointer : public eng::Component {
public:
    eng::Ref<eng::Transform> target;
    void Update() override;
};

}  // namespace game
