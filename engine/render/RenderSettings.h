#pragma once
// Scene-wide lighting used when drawing: the ambient term and the fallback light.
#include <glm/vec3.hpp>

namespace eng {

struct RenderSettings {
    // Light added everywhere (the shade is never darker than base colour * (shade tint + ambient)).
    static inline glm::vec3 ambientColor{0.06f, 0.06f, 0.10f};
    // Direction light travels when no Light is enabled (down, forward and to the right).
    static inline glm::vec3 defaultLightDirection{0.35f, -0.75f, 0.55f};
    static inline glm::vec3 defaultLightColor{1.0f, 0.98f, 0.94f};
};

}  // namespace eng
