#pragma once
// What a graphic needs to write its vertices: where its local space lands on the screen, and the
// tint its ancestors apply (pressed and disabled buttons).
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace eng {

struct UiDrawContext {
    glm::mat4 toScreen{1.0f};  // local point -> screen pixels (homogeneous; divide by w)
    glm::vec4 tint{1.0f};      // multiplies every colour

    glm::vec2 Project(float x, float y) const {
        const glm::vec4 p = toScreen * glm::vec4(x, y, 0.0f, 1.0f);
        return glm::vec2(p) / (p.w != 0.0f ? p.w : 1.0f);
    }
};

}  // namespace eng
