#pragma once
// Fits the arena's side walls to the screen at start: on screens narrower than the authored 3:4
// the left and right walls move inward by 1 / (width / height) - 0.75; top and bottom stay.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

namespace game {

class CollidersScreenResManager : public eng::Component {
public:
    eng::Ref<eng::Transform> leftCollider, rightCollider, topCollider, bottomCollider;
    float aspectRatio = 0.0f;  // computed: screen width / height
    float multiplier = 0.0f;   // computed: 1 / aspectRatio - 0.75

    void Start() override;
};

}  // namespace game
