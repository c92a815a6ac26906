#pragma once
// A directional light: it shines along its transform's forward axis. The brightest enabled light
// lights the scene; without one the renderer uses RenderSettings' default direction.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace eng {

class Light : public Component {
public:
    glm::vec3 color{1.0f, 0.98f, 0.94f};  // linear 0..1, a warm white
    float intensity = 1.0f;               // usually 0.8-1.2

    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
