#pragma once
// A polyline drawn by the effects pass as a camera-facing ribbon: a width (with a curve along the
// line), a colour (with a gradient along the line), round caps and joins.
#include <algorithm>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/Curves.h"
#include "engine/render/IColorTarget.h"

namespace eng {

class LineRenderer : public Component, public IColorTarget {
public:
    bool useWorldSpace = true;    // points are world positions; false: local to the object
    float width = 0.1f;           // world units
    FloatCurve widthCurve;        // multiplies width along the line (t = distance fraction); empty: 1
    glm::vec4 color{1.0f};        // tint, RGBA 0..1
    ColorGradient colorGradient;  // multiplies colour along the line; empty: white
    bool roundCaps = true;        // half discs at both ends
    bool roundJoins = true;       // discs at the inner points, so bends stay round and closed
    int roundSegments = 10;       // triangles per half turn of a cap or join
    int sortingOrder = 0;         // among effects, higher draws later (on top)

    // The points, in order.
    void SetPositions(std::vector<glm::vec3> points) { positions_ = std::move(points); }
    void SetPosition(int index, const glm::vec3& p);
    const std::vector<glm::vec3>& positions() const { return positions_; }
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Resizes the list (new points at the origin).
    void SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0))); }
    // The points in world space.
    std::vector<glm::vec3> WorldPositions() const;

    glm::vec4 GetColor() const override { return color; }
    void SetColor(const glm::vec4& c) override { color = c; }

    ~LineRenderer() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<glm::vec3> positions_;
};

}  // namespace eng
