#pragma once
// A physics surface: friction and bounciness, shared by the colliders that use it. Values are read
// when a contact is made, so changing a shared material affects every collider using it at once.
#include <string>

#include "engine/physics/PhysicMaterialCombine.h"

namespace eng {

class PhysicMaterial {
public:
    std::string name;
    float dynamicFriction = 0.6f;  // 0 (ice) .. 1 (rubber); the friction the solver uses
    float staticFriction = 0.6f;   // kept for the scene data; the solver uses one friction value
    float bounciness = 0.0f;       // 0 (no bounce) .. 1 (no energy lost)
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // Combines two values by the stronger of the two modes.
    static float Combine(float a, PhysicMaterialCombine ma, float b, PhysicMaterialCombine mb);
};

}  // namespace eng
