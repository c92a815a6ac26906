/*
 * Writes the geometry of an image into a UiMesh. Populate works out the packed colour and the
 * sprite's UV rectangle, then passes them to one of three helpers, which shape the element's
 * rectangle into a single quad, a grid of up to nine quads, or the part given by fillAmount.
 * Shapes are built in local space and projected vertex by vertex in Vertex. Filling cuts positions
 * and UVs by the same fraction, so it uncovers the picture without stretching it.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiMesh.h"

namespace eng {
namespace {

// The trailing zeros mean no outline and mode 0, which the UI shader draws as picture times
// colour.
UiVertex Vertex(const UiDrawContext& ctx, glm::vec2 local, glm::vec2 uv, uint32_t color) {
    return UiVertex{ctx.Project(local.x, local.y), uv, color, 0u, 0.0f, 0.0f};
}

// A rectangle in local space with its UV rectangle.
void Quad(UiMesh& mesh, const UiDrawContext& ctx, UiTexture* tex, Rect r, glm::vec4 uv, uint32_t color) {
    if (r.width <= 0 || r.height <= 0) return;
    mesh.AddQuad(tex, Vertex(ctx, {r.xMin(), r.yMin()}, {uv.x, uv.y}, color),
                 Vertex(ctx, {r.xMin(), r.yMax()}, {uv.x, uv.w}, color),
                 Vertex(ctx, {r.xMax(), r.yMax()}, {uv.z, uv.w}, color),
                 Vertex(ctx, {r.xMax(), r.yMin()}, {uv.z, uv.y}, color));
}

}  // namespace

void UiImage::SetNativeSize() {
    if (!sprite) return;
    // A pixelsPerUnit of 0 or less counts as 1, which avoids dividing by zero. A 100 x 50 sprite
    // at 2 pixels per unit becomes 50 x 25.
    const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 1.0f;
    rectTransform().SetSize({sprite->rect.width / ppu, sprite->rect.height / ppu});
}

void UiImage::Populate(UiMesh& mesh, const UiDrawContext& ctx) {
    const glm::vec4 c = color * ctx.tint;
    if (c.a <= 0.0f) return;
    const uint32_t packed = UiMesh::PackColor(c);
    UiTexture* tex = sprite && sprite->texture ? sprite->texture.get() : nullptr;
    glm::vec4 uv(0, 0, 1, 1);
    if (tex && tex->width() > 0 && tex->height() > 0) {
        const float w = float(tex->width()), h = float(tex->height());
        // Pixels become fractions of the texture: a sprite from x 64 to 128 in a texture 256 wide
        // gets u from 0.25 to 0.5. Without a usable texture the full 0..1 range stays.
        uv = {sprite->rect.xMin() / w, sprite->rect.yMin() / h, sprite->rect.xMax() / w, sprite->rect.yMax() / h};
    }
    switch (type) {
        case ImageType::Simple: PopulateSimple(mesh, ctx, tex, uv, packed); break;
        case ImageType::Sliced: PopulateSliced(mesh, ctx, tex, uv, packed); break;
        case ImageType::Filled: PopulateFilled(mesh, ctx, tex, uv, packed); break;
    }
}

void UiImage::PopulateSimple(UiMesh& mesh, const UiDrawContext& ctx, UiTexture* tex, glm::vec4 uv, uint32_t color) {
    Rect r = rectTransform().rect();
    if (preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0 && r.width > 0 && r.height > 0) {
        const float aspect = sprite->rect.width / sprite->rect.height;
        // The rectangle is too wide for the sprite here, so the width shrinks and stays centred: a
        // 2:1 sprite in 300 x 100 becomes 200 wide and moves 50 to the right. Otherwise the height
        // shrinks in the same way.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    Quad(mesh, ctx, tex, r, uv, color);
}

void UiImage::PopulateSliced(UiMesh& mesh, const UiDrawContext& ctx, UiTexture* tex, glm::vec4 uv, uint32_t color) {
    const Rect r = rectTransform().rect();
    if (!sprite || !tex || sprite->border == glm::vec4(0.0f)) {
        Quad(mesh, ctx, tex, r, uv, color);
        return;
    }
    const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 1.0f;
    glm::vec4 b = sprite->border / ppu;  // left, bottom, right, top in canvas units
    // Borders wider than the rectangle shrink together, as the corners must still meet.
    const float sx = b.x + b.z > r.width ? r.width / (b.x + b.z) : 1.0f;
    const float sy = b.y + b.w > r.height ? r.height / (b.y + b.w) : 1.0f;
    // With borders of 30 on both sides of a width of 40, the scale is 2/3 and each becomes 20. The
    // middle column then has no width left, and Quad skips empty rectangles.
    b.x *= sx;
    b.z *= sx;
    b.y *= sy;
    b.w *= sy;
    const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    const float tw = float(tex->width()), th = float(tex->height());
    // UV cuts use the border in texture pixels, without the unit scale or the shrinking, so a
    // shrunken corner still shows its whole part of the picture.
    const glm::vec4 pb = sprite->border;
    const float us[4] = {uv.x, uv.x + pb.x / tw, uv.z - pb.z / tw, uv.z};
    const float vs[4] = {uv.y, uv.y + pb.y / th, uv.w - pb.w / th, uv.w};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            Quad(mesh, ctx, tex, Rect{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                 {us[i], vs[j], us[i + 1], vs[j + 1]}, color);
        }
    }
}

void UiImage::PopulateFilled(UiMesh& mesh, const UiDrawContext& ctx, UiTexture* tex, glm::vec4 uv, uint32_t color) {
    const Rect r = rectTransform().rect();
    // std::clamp would pass NaN through, so NaN is treated as 0 and draws nothing.
    const float amount = std::clamp(std::isnan(fillAmount) ? 0.0f : fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Rect part = r;
        glm::vec4 puv = uv;
        if (fillMethod == FillMethod::Horizontal) {
            part.width = r.width * amount;
            // Origin 1 fills from the far end: at 0.25 of a width of 200, the part is 50 wide and
            // starts at 150, with its UVs taken from the right end as well.
            if (fillOrigin == 1) part.x = r.xMax() - part.width;
            const float du = (uv.z - uv.x) * amount;
            if (fillOrigin == 1) puv.x = uv.z - du; else puv.z = uv.x + du;
        } else {
            part.height = r.height * amount;
            if (fillOrigin == 1) part.y = r.yMax() - part.height;
            const float dv = (uv.w - uv.y) * amount;
            if (fillOrigin == 1) puv.y = uv.w - dv; else puv.w = uv.y + dv;
        }
        Quad(mesh, ctx, tex, part, puv, color);
        return;
    }
    // Radial: a fan from the centre along the rectangle's edge, angles measured in the rectangle
    // mapped to a square so that equal amounts cover equal areas at the corners.
    constexpr float kPi = 3.14159265358979f;
    const float startAngle[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};  // bottom, right, top, left
    const float a0 = startAngle[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise fill has a negative sweep.
    const float sweep = 2.0f * kPi * amount * (fillClockwise ? -1.0f : 1.0f);
    // Dividing by the larger coordinate pushes the direction out to the square's edge: 30 degrees,
    // about (0.866, 0.5), becomes (1, 0.577).
    auto edgePoint = [](float angle) {
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        return d / std::max(std::abs(d.x), std::abs(d.y));  // on the square [-1, 1]^2
    };
    std::vector<glm::vec2> points{edgePoint(a0)};
    // Corners passed on the way, at 45 + 90k degrees.
    const float step = 0.5f * kPi;
    const float dir = sweep < 0 ? -1.0f : 1.0f;
    // Finds the first corner strictly past the start in the fill direction. From the bottom, at
    // -90 degrees, the floor gives -135, which is not past it, so counter-clockwise begins at -45;
    // the clockwise branch gets -135.
    float corner = std::floor((a0 - 0.25f * kPi) / step) * step + 0.25f * kPi;
    if (dir > 0 && corner <= a0 + 1e-5f) corner += step;
    if (dir < 0) {
        corner = std::ceil((a0 - 0.25f * kPi) / step) * step + 0.25f * kPi;
        if (corner >= a0 - 1e-5f) corner -= step;
    }
    const float end = a0 + sweep;
    // The tolerance keeps an end that falls on a corner from adding that point twice. A full turn
    // passes four corners, which makes six points with the start and the end.
    while ((dir > 0 && corner < end - 1e-5f) || (dir < 0 && corner > end + 1e-5f)) {
        points.push_back(edgePoint(corner));
        corner += dir * step;
    }
    points.push_back(edgePoint(end));
    auto toLocal = [&](glm::vec2 p) { return glm::vec2(r.center().x + p.x * r.width * 0.5f, r.center().y + p.y * r.height * 0.5f); };
    auto toUv = [&](glm::vec2 p) {
        return glm::vec2(uv.x + (p.x * 0.5f + 0.5f) * (uv.z - uv.x), uv.y + (p.y * 0.5f + 0.5f) * (uv.w - uv.y));
    };
    // The value of Begin serves as the index of the centre, so the centre must be the first vertex
    // pushed after it and the edge points must follow in order.
    const uint32_t centre = mesh.Begin(tex);
    mesh.vertices.push_back(Vertex(ctx, r.center(), toUv({0, 0}), color));
    for (const glm::vec2& p : points) mesh.vertices.push_back(Vertex(ctx, toLocal(p), toUv(p), color));
    // Each neighbouring pair of edge points forms a triangle with the centre, so six points give
    // five. The winding follows the fill direction, which is fine because UiGlRenderer draws with
    // face culling off.
    for (uint32_t i = 1; i < uint32_t(points.size()); ++i)
        mesh.AddTriangle(centre, centre + i, centre + i + 1);
}

}  // namespace eng
