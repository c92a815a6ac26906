#pragma once
// What a shape is filled with: a solid colour, or a linear or radial gradient through colour
// stops. Colours are straight RGBA 0..1; positions are in the shape's art units.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace eng::art {

struct ColorStop {
    float at = 0.0f;          // 0..1 along the gradient
    glm::vec4 color{1.0f};    // straight RGBA
};

class Paint {
public:
    enum class Kind { Solid, Linear, Radial };

    Paint() = default;
    // A solid colour (implicit, so a colour can be passed where a paint is wanted).
    Paint(glm::vec4 color);  // NOLINT(google-explicit-constructor)
    // From `from` (stop 0) to `to` (stop 1); beyond the ends the end colours hold.
    static Paint Linear(glm::vec2 from, glm::vec2 to, std::vector<ColorStop> stops);
    static Paint Linear(glm::vec2 from, glm::vec2 to, glm::vec4 a, glm::vec4 b);
    // Stop 0 at the centre, stop 1 at this radius.
    static Paint Radial(glm::vec2 center, float radius, std::vector<ColorStop> stops);
    static Paint Radial(glm::vec2 center, float radius, glm::vec4 inner, glm::vec4 outer);

    Kind kind() const { return kind_; }
    // The straight colour at a point.
    glm::vec4 At(glm::vec2 p) const;

private:
    glm::vec4 Sample(float t) const;
    Kind kind_ = Kind::Solid;
    glm::vec4 color_{1.0f};
    glm::vec2 a_{0.0f}, b_{0.0f};
    float radius_ = 1.0f;
    std::vector<ColorStop> stops_;
};

// Colour helpers (straight RGBA 0..1).
namespace color {
// 0xRRGGBB, opaque unless alpha given.
constexpr glm::vec4 Hex(uint32_t rgb, float alpha = 1.0f) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, alpha};
}
// Towards black by amount (0..1), keeping alpha.
glm::vec4 Darken(glm::vec4 c, float amount);
// Towards white by amount (0..1), keeping alpha.
glm::vec4 Lighten(glm::vec4 c, float amount);
// The same colour with another alpha.
glm::vec4 WithAlpha(glm::vec4 c, float alpha);
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t);
}  // namespace color

}  // namespace eng::art
