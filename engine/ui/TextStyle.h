#pragma once
// The look of one character of a label once rich-text tags are applied.
#include <glm/vec4.hpp>

namespace eng {

struct TextStyle {
    glm::vec4 color{1.0f};  // RGBA 0..1
    float size = 48.0f;     // canvas units (font em size)
    bool bold = false;
    bool italic = false;
};

// One character and its style.
struct StyledChar {
    char32_t codepoint = 0;
    TextStyle style;
};

}  // namespace eng
