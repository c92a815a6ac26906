#pragma once
// A wall icon's random tilt: one of 10, 0 or -10 degrees about the depth axis, for the icon, its
// filled picture and its mask alike.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

namespace game {

class SetRandomPose : public eng::Component {
public:
    static constexpr float iconPoses[3] = {10.0f, 0.0f, -10.0f};
    eng::Ref<eng::Transform> filledIcon, mask;
    void Start() override;
};

}  // namespace game
