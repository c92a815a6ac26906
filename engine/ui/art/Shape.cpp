/*
 * Builds signed-distance functions for basic shapes and combines them into new ones. A shape is a
 * shared, immutable function plus a box; a combination captures its inputs' functions by shared
 * pointer inside a new lambda, so the inputs stay unchanged and a chain of calls becomes nested
 * evaluations for every sampled point. The painter visits only the area around the box, so a box
 * that is too small cuts the drawing off. An empty shape has a null function, which the
 * combinations test for before they dereference it.
 */
#include "engine/ui/art/Shape.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace eng::art {
namespace {

constexpr float kPi = 3.14159265358979f;

float Radians(float deg) { return deg * kPi / 180.0f; }

// With y down, positive angles turn clockwise on screen: (1, 0) turned 90 degrees about the origin
// lands on (0, 1), below it.
glm::vec2 RotatePoint(glm::vec2 p, float radians, glm::vec2 pivot) {
    const float c = std::cos(radians), s = std::sin(radians);
    const glm::vec2 d = p - pivot;
    return pivot + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
}

Box BoxOf(const std::vector<glm::vec2>& points) {
    // Needs at least one point; Polygon passes three or more and Rotate passes four.
    Box b{points.front(), points.front()};
    for (const auto& p : points) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

}  // namespace

Box Box::Union(const Box& a, const Box& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

Shape::Shape() = default;

Shape::Shape(Distance distance, Box bounds)
    : distance_(std::make_shared<const Distance>(std::move(distance))), bounds_(bounds) {}

Shape Shape::Rect(Box box) { return RoundedRect(box, 0.0f); }

Shape Shape::RoundedRect(Box box, float radius) {
    const glm::vec2 c = box.center(), half = box.size() * 0.5f;
    // The box must have max no smaller than min, since std::clamp requires an ordered range.
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    return Shape(
        [c, half, r](glm::vec2 p) {
            const glm::vec2 q = glm::abs(p - c) - half + r;
            // The first term measures outside the corner centres, the second gives the depth
            // inside. For half = (10, 10) and r = 2, the middle of the right side has q = (2, -8)
            // and distance 0, and the centre gives -10.
            return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
        },
        box);
}

Shape Shape::Circle(glm::vec2 center, float radius) {
    return Shape([center, radius](glm::vec2 p) { return glm::length(p - center) - radius; },
                 Box{center - radius, center + radius});
}

Shape Shape::Ellipse(glm::vec2 center, glm::vec2 radii) {
    // Distance scaled by the gradient's length: exact on the edge, close to it nearby.
    return Shape(
        [center, radii](glm::vec2 p) {
            const glm::vec2 q = (p - center) / radii;
            const float k0 = glm::length(q);
            const float k1 = glm::length(q / radii);
            // At the exact centre the formula would divide by zero, so the depth to the nearest
            // edge is returned. Both radii must be non-zero.
            if (k1 <= 0.0f) return -std::min(radii.x, radii.y);
            return k0 * (k0 - 1.0f) / k1;
        },
        Box{center - radii, center + radii});
}

Shape Shape::Capsule(glm::vec2 a, glm::vec2 b, float radius) {
    return Shape(
        [a, b, radius](glm::vec2 p) {
            const glm::vec2 pa = p - a, ba = b - a;
            const float len2 = glm::dot(ba, ba);
            // Clamping to the segment's ends makes the round caps. If a equals b, h stays 0 and
            // the shape is a circle.
            const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
            return glm::length(pa - ba * h) - radius;
        },
        Box{glm::min(a, b) - radius, glm::max(a, b) + radius});
}

Shape Shape::Pill(Box box) { return RoundedRect(box, std::min(box.size().x, box.size().y) * 0.5f); }

Shape Shape::Polygon(std::vector<glm::vec2> points) {
    if (points.size() < 3) return Shape();
    const Box bounds = BoxOf(points);
    auto pts = std::make_shared<const std::vector<glm::vec2>>(std::move(points));
    return Shape(
        [pts](glm::vec2 p) {
            const auto& v = *pts;
            const size_t n = v.size();
            // Holds the squared distance to the nearest edge so far, so one square root at the end
            // is enough.
            float d = glm::dot(p - v[0], p - v[0]);
            float sign = 1.0f;
            // j trails i and starts at the last point, which includes the closing edge.
            for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                const glm::vec2 e = v[j] - v[i], w = p - v[i];
                const float len2 = glm::dot(e, e);
                const float h = len2 > 0.0f ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
                const glm::vec2 b = w - e * h;
                d = std::min(d, glm::dot(b, b));
                // Crossing count for inside/outside (even-odd).
                const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
                // An edge counts from its smaller y up to, but not including, its larger y, in
                // either direction. A vertex where the outline passes through p's level is
                // therefore counted once, not twice.
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
            }
            return sign * std::sqrt(d);
        },
        bounds);
}

Shape Shape::Star(glm::vec2 center, float outerRadius, float innerRadius, int points, float rotationDeg) {
    std::vector<glm::vec2> v;
    // Two tips give four vertices, enough for Polygon's minimum of three.
    const int n = std::max(2, points);
    for (int i = 0; i < n * 2; ++i) {
        const float r = (i % 2 == 0) ? outerRadius : innerRadius;
        // The -90 puts the first tip at the top. Tips and notches alternate every pi / n, which is
        // 36 degrees for five tips.
        const float a = Radians(rotationDeg - 90.0f) + kPi * float(i) / float(n);
        v.push_back(center + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return Polygon(std::move(v));
}

Shape Shape::Arc(glm::vec2 center, float radius, float thickness, float startDeg, float endDeg) {
    float a0 = Radians(startDeg), a1 = Radians(endDeg);
    // Swapping keeps span non-negative, so 350 to 10 covers the 340 degrees between them; an arc
    // across 0 is written as 350 to 370.
    if (a1 < a0) std::swap(a0, a1);
    const float span = a1 - a0;
    const float half = thickness * 0.5f;
    const glm::vec2 e0 = center + radius * glm::vec2(std::cos(a0), std::sin(a0));
    const glm::vec2 e1 = center + radius * glm::vec2(std::cos(a1), std::sin(a1));
    return Shape(
        [=](glm::vec2 p) {
            const glm::vec2 d = p - center;
            float a = std::atan2(d.y, d.x) - a0;
            a = std::fmod(a, 2.0f * kPi);
            // The angle is now measured from the start and lies in one turn, so it can be compared
            // with span. For an arc from -90 to 0, a point at 180 degrees becomes 270, past the
            // span of 90.
            if (a < 0.0f) a += 2.0f * kPi;
            if (span >= 2.0f * kPi || a <= span) return std::abs(glm::length(d) - radius) - half;
            // Beyond the ends, the distance to the nearer end point forms the round caps.
            return std::min(glm::length(p - e0), glm::length(p - e1)) - half;
        },
        Box{center - radius - half, center + radius + half});
}

Shape Shape::Ring(glm::vec2 center, float radius, float thickness) {
    const float half = thickness * 0.5f;
    return Shape([center, radius, half](glm::vec2 p) { return std::abs(glm::length(p - center) - radius) - half; },
                 Box{center - radius - half, center + radius + half});
}

Shape Shape::Union(const Shape& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    auto a = distance_, b = other.distance_;
    // The minimum gives the right outline, but inside an overlap the depth can read smaller than
    // the true distance to the joined edge.
    return Shape([a, b](glm::vec2 p) { return std::min((*a)(p), (*b)(p)); }, Box::Union(bounds_, other.bounds_));
}

Shape Shape::Subtract(const Shape& other) const {
    if (empty() || other.empty()) return *this;
    auto a = distance_, b = other.distance_;
    // Negating the other distance swaps its inside and outside. Cutting adds no points, so this
    // shape's box still holds the result.
    return Shape([a, b](glm::vec2 p) { return std::max((*a)(p), -(*b)(p)); }, bounds_);
}

Shape Shape::Intersect(const Shape& other) const {
    if (empty() || other.empty()) return Shape();
    auto a = distance_, b = other.distance_;
    Box box{glm::max(bounds_.min, other.bounds_.min), glm::min(bounds_.max, other.bounds_.max)};
    // Boxes that do not overlap would give max below min: 0..2 and 5..6 give min 5 and max 2. This
    // collapses them to zero size.
    box.max = glm::max(box.max, box.min);
    return Shape([a, b](glm::vec2 p) { return std::max((*a)(p), (*b)(p)); }, box);
}

Shape Shape::Grow(float d) const {
    if (empty()) return *this;
    auto a = distance_;
    // Shrinking leaves the box as it was, which is larger than needed but still holds the shape.
    return Shape([a, d](glm::vec2 p) { return (*a)(p)-d; }, bounds_.Expanded(std::max(d, 0.0f)));
}

Shape Shape::Outline(float width) const {
    if (empty()) return *this;
    auto a = distance_;
    const float half = width * 0.5f;
    // The absolute value makes both sides of the edge positive, so a width of 4 keeps points
    // within 2 of it, and the box grows by the outer half.
    return Shape([a, half](glm::vec2 p) { return std::abs((*a)(p)) - half; }, bounds_.Expanded(half));
}

Shape Shape::Translate(glm::vec2 by) const {
    if (empty()) return *this;
    auto a = distance_;
    return Shape([a, by](glm::vec2 p) { return (*a)(p - by); }, Box{bounds_.min + by, bounds_.max + by});
}

Shape Shape::Rotate(float degrees, glm::vec2 pivot) const {
    if (empty()) return *this;
    auto a = distance_;
    const float r = Radians(degrees);
    const glm::vec2 corners[4] = {bounds_.min, {bounds_.max.x, bounds_.min.y}, bounds_.max, {bounds_.min.x, bounds_.max.y}};
    std::vector<glm::vec2> turned;
    for (const auto& c : corners) turned.push_back(RotatePoint(c, r, pivot));
    // The point is turned backwards into the original shape's space, while the box is refitted
    // around the turned corners and may be looser than the shape.
    return Shape([a, r, pivot](glm::vec2 p) { return (*a)(RotatePoint(p, -r, pivot)); }, BoxOf(turned));
}

Shape Shape::Scale(glm::vec2 factor, glm::vec2 pivot) const {
    if (empty()) return *this;
    auto a = distance_;
    // With unequal factors no single multiplier is exact; the smaller one keeps distances from
    // being overstated. Both factors must be non-zero because the point is divided by them.
    const float k = std::min(std::abs(factor.x), std::abs(factor.y));
    const glm::vec2 p0 = pivot + (bounds_.min - pivot) * factor, p1 = pivot + (bounds_.max - pivot) * factor;
    // A negative factor mirrors the shape and swaps the corners: 1..3 scaled by -1 about 0 gives
    // -1 and -3, which min and max put back in order.
    return Shape([a, factor, pivot, k](glm::vec2 p) { return (*a)(pivot + (p - pivot) / factor) * k; },
                 Box{glm::min(p0, p1), glm::max(p0, p1)});
}

}  // namespace eng::art
