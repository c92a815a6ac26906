/*
 * Turns shapes into blended pixels. The drawing methods walk a shape's box through ForEachPixel,
 * turn the signed distance at each pixel centre into coverage, multiply in the clip's coverage and
 * blend a premultiplied colour into the target. Stroke and OutlineOutside derive a new shape and
 * hand it to Fill. Transform and clip are read at draw time, so changing them affects later calls
 * only.
 */
#include "engine/ui/art/Painter.h"

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

namespace eng::art {

// Only a reference to the target is kept, so the image must outlive the painter.
Painter::Painter(ArtImage& target, float scale, glm::vec2 offset) : image_(target), scale_(scale), offset_(offset) {}

void Painter::SetTransform(float scale, glm::vec2 offset) {
    scale_ = scale;
    offset_ = offset;
}

// A distance of -0.5 gives 1, 0 gives 0.5 and 0.25 gives 0.25.
float Painter::Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

template <typename Fn>
void Painter::ForEachPixel(const Box& box, float expandPixels, Fn&& fn) {
    // The extra pixel leaves room for the soft edge, which reaches half a pixel beyond the box.
    const glm::vec2 lo = offset_ + box.min * scale_ - expandPixels - 1.0f;
    const glm::vec2 hi = offset_ + box.max * scale_ + expandPixels + 1.0f;
    const int x0 = std::max(0, int(std::floor(lo.x))), y0 = std::max(0, int(std::floor(lo.y)));
    const int x1 = std::min(image_.width() - 1, int(std::ceil(hi.x)));
    const int y1 = std::min(image_.height() - 1, int(std::ceil(hi.y)));
    // Samples pixel centres through the inverse transform: at scale 2 and offset 0, pixel 3 reads
    // art position 1.75.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) fn(x, y, (glm::vec2(float(x) + 0.5f, float(y) + 0.5f) - offset_) / scale_);
}

void Painter::Fill(const Shape& shape, const Paint& paint, float opacity) {
    if (shape.empty()) return;
    ForEachPixel(shape.bounds(), 0.0f, [&](int x, int y, glm::vec2 p) {
        // Scaling the distance to pixels keeps the soft edge one pixel wide at any drawing scale.
        float cov = Coverage(shape(p) * scale_);
        if (cov <= 0.0f) return;
        if (!clip_.empty()) cov *= Coverage(clip_(p) * scale_);
        if (cov <= 0.0f) return;
        const glm::vec4 c = paint.At(p);
        const float a = c.a * cov * opacity;
        image_.Blend(x, y, glm::vec4(glm::vec3(c) * a, a));
    });
}

void Painter::Stroke(const Shape& shape, float width, const Paint& paint, float opacity) {
    Fill(shape.Outline(width), paint, opacity);
}

void Painter::OutlineOutside(const Shape& shape, float width, const Paint& paint, float opacity) {
    // The grown shape minus a slightly shrunken original, so the band meets the fill without a gap.
    Fill(shape.Grow(width).Subtract(shape.Grow(-0.5f / scale_)), paint, opacity);
}

void Painter::Shadow(const Shape& shape, glm::vec2 offset, float blur, glm::vec4 color) {
    if (shape.empty()) return;
    const Shape moved = shape.Translate(offset);
    // Keeps the division below away from zero; a blur of 0 becomes a nearly hard edge.
    const float feather = std::max(blur, 1e-3f);
    ForEachPixel(moved.bounds(), feather * scale_, [&](int x, int y, glm::vec2 p) {
        // A smooth fall-off across [-feather, +feather] around the edge: the blur of a hard edge.
        const float t = std::clamp((moved(p) + feather) / (2.0f * feather), 0.0f, 1.0f);
        // On the edge itself t is 0.5 and coverage 0.5; it reaches 1 at feather inside and 0 at
        // feather outside.
        float cov = 1.0f - t * t * (3.0f - 2.0f * t);
        if (!clip_.empty()) cov *= Coverage(clip_(p) * scale_);
        const float a = color.a * cov;
        if (a > 0.0f) image_.Blend(x, y, glm::vec4(glm::vec3(color) * a, a));
    });
}

void Painter::InnerGlow(const Shape& shape, float depth, const Paint& paint) {
    if (shape.empty()) return;
    const float k = std::max(depth, 1e-3f);
    ForEachPixel(shape.bounds(), 0.0f, [&](int x, int y, glm::vec2 p) {
        const float d = shape(p);
        float cov = Coverage(d * scale_);
        if (cov <= 0.0f) return;
        const float t = std::clamp(-d / k, 0.0f, 1.0f);
        // The squared falloff drops quickly: halfway to the full depth a quarter of the glow is
        // left.
        cov *= (1.0f - t) * (1.0f - t);
        if (!clip_.empty()) cov *= Coverage(clip_(p) * scale_);
        const glm::vec4 color = paint.At(p);
        const float a = color.a * cov;
        if (a > 0.0f) image_.Blend(x, y, glm::vec4(glm::vec3(color) * a, a));
    });
}

}  // namespace eng::art
