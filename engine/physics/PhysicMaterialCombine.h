#pragma once
// How the friction or bounciness of two touching colliders combine. When the two differ, the one
// later in this list wins (Maximum over Multiply over Minimum over Average).
namespace eng {

enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

}  // namespace eng
