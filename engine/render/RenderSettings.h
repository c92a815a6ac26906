#pragma once
// Scene-wide lighting used when drawing: the ambient term and the fallback light.
#include <glm/vec3.hpp>

#include "engine/core/EngineDefaults.h"

namespace eng {

struct RenderSettings {
    // Light added everywhere (the shade is never darker than base colour * (shade tint + ambient)).
    static inline glm::vec3 ambientColor{0.06f, 0.06f, 0.10f};
    // Direction light travels when no Light is enabled (down, forward and to the right).
    static inline glm::vec3 defaultLightDirection{0.35f, -0.75f, 0.55f};
    static inline glm::vec3 defaultLightColor{1.0f, 0.98f, 0.94f};

    // Back to the defaults above (every new Engine does this).
    static void ResetDefaults() {
        ambientColor = {0.06f, 0.06f, 0.10f};
        defaultLightDirection = {0.35f, -0.75f, 0.55f};
        defaultLightColor = {1.0f, 0.98f, 0.94f};
    }
};
inline const bool kRenderSettingsDefaultsRegistered = EngineDefaults::Add(&RenderSettings::ResetDefaults);

}  // namespace eng
