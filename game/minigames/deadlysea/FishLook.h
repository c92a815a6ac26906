#pragma once
// The puffer fish's looks (never play): it faces the way it swims and blushes red while blown up.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace eng {
class Transform;
}

namespace game {

class FishController;

class FishLook : public eng::Component {
public:
    eng::Ref<FishController> fish;
    eng::Ref<eng::Transform> facing;  // turned to face the swimming direction
    eng::MaterialPtr skin;            // tinted
    glm::vec4 calm{1.0f, 0.82f, 0.25f, 1.0f}, angry{1.0f, 0.42f, 0.32f, 1.0f};

    void Update() override;

private:
    float anger_ = 0.0f, side_ = 1.0f;
};

}  // namespace game
