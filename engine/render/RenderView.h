#pragma once
// The camera a pass is drawing for: matrices and the pixel rectangle.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Rect.h"

namespace eng {

class Camera;

struct RenderView {
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f};            // world -> camera
    glm::mat4 projection{1.0f};      // camera -> GL clip
    glm::mat4 viewProjection{1.0f};  // world -> GL clip
    glm::vec3 cameraPosition{0.0f};  // world
    Rect pixelRect;                  // viewport, pixels from the bottom-left
};

}  // namespace eng
