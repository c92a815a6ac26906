#pragma once
// Draws shapes into an ArtImage with anti-aliased edges: fills, strokes, soft drop shadows,
// inner highlights and glows. Art is authored in its own units (y down); a transform maps them to
// pixels (pixel = offset + unit * scale), so one drawing serves every size.
//
//   ArtImage img(128, 128);
//   Painter p(img, 128.0f / 100.0f);                 // a 100-unit design drawn at 128 px
//   p.Shadow(badge, {0, 4}, 6, color::Hex(0x1B1F3B, 0.35f));
//   p.Fill(badge.Grow(5), color::Hex(0x1B1F3B));      // navy outline
//   p.Fill(badge, Paint::Linear({0, 10}, {0, 90}, top, bottom));
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/art/ArtImage.h"
#include "engine/ui/art/Paint.h"
#include "engine/ui/art/Shape.h"

namespace eng::art {

class Painter {
public:
    explicit Painter(ArtImage& target, float scale = 1.0f, glm::vec2 offset = glm::vec2(0.0f));

    float scale() const { return scale_; }         // pixels per art unit
    glm::vec2 offset() const { return offset_; }  // pixel position of art (0, 0)
    void SetTransform(float scale, glm::vec2 offset);
    // Limits every later drawing to this shape (empty shape: no clip).
    void SetClip(Shape clip) { clip_ = std::move(clip); }
    void ClearClip() { clip_ = Shape(); }

    // Fills the shape; opacity multiplies the paint's alpha.
    void Fill(const Shape& shape, const Paint& paint, float opacity = 1.0f);
    // A band of this width (art units) centred on the shape's edge.
    void Stroke(const Shape& shape, float width, const Paint& paint, float opacity = 1.0f);
    // A band of this width just outside the edge (the sticker outline that sits behind the fill).
    void OutlineOutside(const Shape& shape, float width, const Paint& paint, float opacity = 1.0f);
    // A soft shadow of the shape moved by offset, feathered over blur (art units).
    void Shadow(const Shape& shape, glm::vec2 offset, float blur, glm::vec4 color);
    // A soft glow inside the edge, fading inwards over `depth` (art units): inner shading.
    void InnerGlow(const Shape& shape, float depth, const Paint& paint);

    // Edge coverage of a signed distance in pixels (0.5 px either side of the edge).
    static float Coverage(float distancePixels);

private:
    // Calls fn(x, y, pointInArtUnits) for every pixel centre in the box (art units, expanded).
    template <typename Fn>
    void ForEachPixel(const Box& box, float expandPixels, Fn&& fn);
    ArtImage& image_;
    float scale_ = 1.0f;
    glm::vec2 offset_{0.0f};
    Shape clip_;
};

}  // namespace eng::art
