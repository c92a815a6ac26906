#pragma once
// A 2D shape as a signed distance: negative inside, positive outside, in the units it was made
// in (y down, as art is authored). Shapes combine (union, subtract, intersect), grow or shrink,
// move and turn; the painter turns distances into anti-aliased coverage.
//
//   Shape badge = Shape::Circle({50, 50}, 40).Subtract(Shape::Circle({50, 50}, 20));
//   Shape pill  = Shape::Capsule({20, 50}, {80, 50}, 15);
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

namespace eng::art {

// An axis-aligned box (min is the top-left corner in y-down art space).
struct Box {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    Box Expanded(float by) const { return {min - by, max + by}; }
    static Box Union(const Box& a, const Box& b);
};

class Shape {
public:
    using Distance = std::function<float(glm::vec2)>;

    // An empty shape (covers nothing).
    Shape();
    Shape(Distance distance, Box bounds);

    // ---- Primitives ----
    static Shape Rect(Box box);
    // A rectangle with round corners of this radius (clamped to half the short side).
    static Shape RoundedRect(Box box, float radius);
    static Shape Circle(glm::vec2 center, float radius);
    // An ellipse with these half-axes (distance approximate away from the edge).
    static Shape Ellipse(glm::vec2 center, glm::vec2 radii);
    // All points within radius of the segment a-b (a pill between two centres).
    static Shape Capsule(glm::vec2 a, glm::vec2 b, float radius);
    // A pill filling the box (round ends on the short sides).
    static Shape Pill(Box box);
    // A closed polygon (any winding, may be concave).
    static Shape Polygon(std::vector<glm::vec2> points);
    // A star of `points` tips; rotation in degrees (0: a tip straight up).
    static Shape Star(glm::vec2 center, float outerRadius, float innerRadius, int points, float rotationDeg = 0.0f);
    // A band of this thickness along a circle's arc from startDeg to endDeg (degrees, 0 = +x, growing
    // clockwise on screen since y is down), with round caps.
    static Shape Arc(glm::vec2 center, float radius, float thickness, float startDeg, float endDeg);
    // A ring (annulus) of this thickness centred on radius.
    static Shape Ring(glm::vec2 center, float radius, float thickness);

    // ---- Combinations ----
    Shape Union(const Shape& other) const;
    Shape Subtract(const Shape& other) const;
    Shape Intersect(const Shape& other) const;
    // Grows outwards by d (negative shrinks); grows corners round.
    Shape Grow(float d) const;
    // Only the edge: a band of this width centred on the outline.
    Shape Outline(float width) const;
    Shape Translate(glm::vec2 by) const;
    // Turns about a pivot, degrees clockwise on screen.
    Shape Rotate(float degrees, glm::vec2 pivot) const;
    // Scales about a pivot.
    Shape Scale(glm::vec2 factor, glm::vec2 pivot) const;

    // Signed distance at p (large when empty).
    float operator()(glm::vec2 p) const { return distance_ ? (*distance_)(p) : 1e9f; }
    // A box holding every point with distance <= 0.
    const Box& bounds() const { return bounds_; }
    bool empty() const { return !distance_; }

private:
    std::shared_ptr<const Distance> distance_;
    Box bounds_;
};

}  // namespace eng::art
