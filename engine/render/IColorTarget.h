#pragma once
// Anything with a tint colour that animations (and effects) may drive: sprites, lines, UI graphics.
// An Animator's colour track writes to the first component of its target object implementing it.
#include <glm/vec4.hpp>

namespace eng {

class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    // The tint, RGBA 0..1.
    virtual glm::vec4 GetColor() const = 0;
    virtual void SetColor(const glm::vec4& color) = 0;
};

}  // namespace eng
