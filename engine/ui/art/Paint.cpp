/*
 * Turns a point into a straight RGBA colour for solid, linear and radial paints. At reduces the
 * point to a position along the gradient, and Sample looks that position up in the stops. Sample
 * depends on ascending stops, which Linear ensures by sorting; Radial builds on Linear and so gets
 * the same order.
 */
#include "engine/ui/art/Paint.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace eng::art {

Paint::Paint(glm::vec4 color) : color_(color) {}

Paint Paint::Linear(glm::vec2 from, glm::vec2 to, std::vector<ColorStop> stops) {
    Paint p;
    p.kind_ = Kind::Linear;
    p.a_ = from;
    p.b_ = to;
    p.stops_ = std::move(stops);
    std::sort(p.stops_.begin(), p.stops_.end(), [](const ColorStop& x, const ColorStop& y) { return x.at < y.at; });
    return p;
}

Paint Paint::Linear(glm::vec2 from, glm::vec2 to, glm::vec4 a, glm::vec4 b) {
    return Linear(from, to, {{0.0f, a}, {1.0f, b}});
}

Paint Paint::Radial(glm::vec2 center, float radius, std::vector<ColorStop> stops) {
    Paint p = Linear(center, center, std::move(stops));
    p.kind_ = Kind::Radial;
    // The lower limit keeps the division in At away from zero.
    p.radius_ = std::max(radius, 1e-4f);
    return p;
}

Paint Paint::Radial(glm::vec2 center, float radius, glm::vec4 inner, glm::vec4 outer) {
    return Radial(center, radius, {{0.0f, inner}, {1.0f, outer}});
}

glm::vec4 Paint::Sample(float t) const {
    // A gradient given no stops falls back to the default white.
    if (stops_.empty()) return color_;
    if (t <= stops_.front().at) return stops_.front().color;
    for (size_t i = 1; i < stops_.size(); ++i) {
        if (t <= stops_[i].at) {
            const float span = stops_[i].at - stops_[i - 1].at;
            // With stops at 0.2 and 0.6, t = 0.3 gives k = 0.25, a quarter of the way to the later
            // colour.
            const float k = span > 0.0f ? (t - stops_[i - 1].at) / span : 1.0f;
            return color::Mix(stops_[i - 1].color, stops_[i].color, k);
        }
    }
    return stops_.back().color;
}

glm::vec4 Paint::At(glm::vec2 p) const {
    switch (kind_) {
        case Kind::Solid:
            return color_;
        case Kind::Linear: {
            const glm::vec2 d = b_ - a_;
            const float len2 = glm::dot(d, d);
            // Projects p onto the line: from (0, 10) to (0, 90), a point with y = 30 gives 1600 /
            // 6400 = 0.25 whatever its x. Coinciding ends sample position 0 everywhere.
            return Sample(len2 > 0.0f ? glm::dot(p - a_, d) / len2 : 0.0f);
        }
        case Kind::Radial:
            return Sample(glm::length(p - a_) / radius_);
    }
    return color_;
}

namespace color {

glm::vec4 Darken(glm::vec4 c, float amount) { return {glm::vec3(c) * (1.0f - amount), c.a}; }
glm::vec4 Lighten(glm::vec4 c, float amount) { return {glm::mix(glm::vec3(c), glm::vec3(1.0f), amount), c.a}; }
glm::vec4 WithAlpha(glm::vec4 c, float alpha) { return {glm::vec3(c), alpha}; }
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * t; }

}  // namespace color

}  // namespace eng::art
