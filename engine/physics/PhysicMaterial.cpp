/*
 * Merges one surface value from each of two touching colliders into a single value, whichever
 * order they come in.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

namespace eng {

float PhysicMaterial::Combine(float a, PhysicMaterialCombine ma, float b, PhysicMaterialCombine mb) {
    // The enum's numbers are the precedence: Average (0) against Multiply (2) multiplies, so 0.5
    // and 0.4 give 0.2.
    switch (std::max(ma, mb)) {
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
        case PhysicMaterialCombine::Average: break;
    }
    return 0.5f * (a + b);
}

}  // namespace eng
