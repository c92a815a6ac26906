/*
 * Turns particles, sprites, lines and blob shadows into world-space triangles on the CPU.
 * Everything is appended to the shared vertex and index vectors, with indices offset by the vertex
 * count at that moment, so several effects can pile up in one batch until it is cleared.
 * Particles, sprites and shadows end in AddQuad, while a line builds its own strip and uses
 * AddDisc for caps and joins. Particles and lines take the view because their geometry is turned
 * towards the camera here.
 */
#include "engine/render/EffectBatch.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {

// glm matrices are indexed [column][row], so this reads the first row of the view's rotation,
// which is the camera's x axis in world space.
glm::vec3 CameraRight(const RenderView& v) {
    return glm::vec3(v.view[0][0], v.view[1][0], v.view[2][0]);
}
glm::vec3 CameraUp(const RenderView& v) {
    return glm::vec3(v.view[0][1], v.view[1][1], v.view[2][1]);
}
// The third row is used without negation, and callers treat it as pointing into the scene: a
// larger dot product with it means farther away.
glm::vec3 CameraForward(const RenderView& v) {
    return glm::vec3(v.view[0][2], v.view[1][2], v.view[2][2]);
}

// The direction from the camera to a point (its forward axis for orthographic cameras).
glm::vec3 ViewDirection(const RenderView& v, const glm::vec3& p) {
    if (v.camera && v.camera->orthographic) return glm::normalize(CameraForward(v));
    const glm::vec3 d = p - v.cameraPosition;
    const float len = glm::length(d);
    // A point sitting on the camera has no direction, and dividing by its length would give NaN,
    // so the forward axis stands in.
    return len > 1e-6f ? d / len : glm::normalize(CameraForward(v));
}

}  // namespace

void EffectBatch::AddQuad(const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4], const glm::vec4& color) {
    // Taken before the push, so the indices are relative to this quad. With 8 vertices already
    // stored they become 8, 9, 10 and 8, 10, 11; both triangles share the diagonal from corner 0
    // to corner 2, so corners must run around the outline.
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uv[i], color});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void EffectBatch::AddParticles(const ParticleSystem& system, const RenderView& view) {
    const auto& ps = system.particles();
    if (ps.empty()) return;
    const glm::vec3 right = glm::normalize(CameraRight(view)), up = glm::normalize(CameraUp(view));
    const glm::vec3 forward = glm::normalize(CameraForward(view));
    std::vector<size_t> order(ps.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Additive blending gives the same sum in any order, so only other systems pay for the sort.
    // Indices are sorted because the system is const, and the stable sort keeps particles of equal
    // depth in a steady order.
    if (!system.additive) {
        std::vector<float> depth(ps.size());
        for (size_t i = 0; i < ps.size(); ++i)
            depth[i] = glm::dot(ps[i].position - view.cameraPosition, forward);
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return depth[a] > depth[b]; });
    }
    // An upper bound: particles skipped below leave some of it unused.
    vertices.reserve(vertices.size() + ps.size() * 4);
    indices.reserve(indices.size() + ps.size() * 6);
    static const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (size_t idx : order) {
        const Particle& p = ps[idx];
        glm::vec4 c = system.CurrentColor(p);
        const float size = system.CurrentSize(p);
        if (c.a <= 0.002f || size <= 0.0f) continue;
        // Aspect stretches the width only: size 2 with aspect 0.5 gives half extents of 0.5 by 1.
        float halfW = 0.5f * size * system.aspect, halfH = 0.5f * size;
        if (system.tumble > 0.0f) {
            // A flat piece flipping over: its height swings through zero and its back is darker.
            const float flip = std::cos((p.age * system.tumble + p.phase) * glm::two_pi<float>());
            // The angle is counted in whole turns: tumble 2 at age 0.25 with phase 0 is half a
            // turn, so flip is -1 and the piece shows its full height with the darker back. The
            // 0.12 floor keeps a piece seen edge-on from vanishing.
            halfH *= std::max(std::abs(flip), 0.12f);
            if (flip < 0.0f) c = glm::vec4(glm::vec3(c) * 0.84f, c.a);
        }
        const float a = glm::radians(p.rotation);
        const float cs = std::cos(a), sn = std::sin(a);
        // Rotates the quad within the camera plane; at 90 degrees the width runs along up and the
        // height along minus right.
        const glm::vec3 ax = (right * cs + up * sn) * halfW;
        const glm::vec3 ay = (-right * sn + up * cs) * halfH;
        const glm::vec3 centre = p.position + system.WobbleOffset(p);
        const glm::vec3 corners[4] = {centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay};
        AddQuad(corners, uv, c);
    }
}

// The sprite works out its own corners, so no view is needed.
void EffectBatch::AddSprite(const SpriteRenderer& sprite) {
    glm::vec3 corners[4];
    glm::vec2 uv[4];
    sprite.Corners(corners, uv);
    AddQuad(corners, uv, sprite.color);
}

// Builds a triangle fan: the centre, then the rim vertices. The disc is round only if axisA and
// axisB are perpendicular unit vectors.
void EffectBatch::AddDisc(const glm::vec3& centre, const glm::vec3& axisA, const glm::vec3& axisB,
                          float radius, const glm::vec4& color, int segments) {
    if (radius <= 0.0f) return;
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({centre, glm::vec2(0.5f), color});
    for (int i = 0; i < segments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / segments;
        vertices.push_back(
            {centre + (axisA * std::cos(a) + axisB * std::sin(a)) * radius, glm::vec2(0.5f), color});
    }
    // The modulo closes the fan: with 4 segments the last triangle uses base, base + 4 and base +
    // 1.
    for (int i = 0; i < segments; ++i)
        indices.insert(indices.end(), {base, base + 1 + static_cast<uint32_t>(i),
                                       base + 1 + static_cast<uint32_t>((i + 1) % segments)});
}

void EffectBatch::AddLine(const LineRenderer& line, const RenderView& view) {
    std::vector<glm::vec3> pts = line.WorldPositions();
    // Drop repeated points: they have no direction.
    pts.erase(std::unique(pts.begin(), pts.end(),
                          [](const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-6f; }),
              pts.end());
    if (pts.empty() || line.width <= 0.0f) return;
    const size_t n = pts.size();
    std::vector<float> along(n, 0.0f);
    // Distance travelled up to each point, so width and colour follow length rather than point
    // index. Points at 0, 3 and 4 along a straight line sample the curves at 0, 0.75 and 1.
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
    const float total = along.back();
    auto widthAt = [&](size_t i) {
        // The total is zero when a single point is left; the curve's start is used then.
        return line.width * line.widthCurve.Evaluate(total > 0 ? along[i] / total : 0.0f);
    };
    auto colorAt = [&](size_t i) {
        return line.color * line.colorGradient.Evaluate(total > 0 ? along[i] / total : 0.0f);
    };
    // At least 2, so a full disc has no fewer than 4 segments.
    const int halfTurn = std::max(line.roundSegments, 2);

    if (n >= 2) {
        // One continuous strip; each point's side vector bisects its two segments (mitre, limited).
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        for (size_t i = 0; i < n; ++i) {
            const glm::vec3 view_ = ViewDirection(view, pts[i]);
            auto sideOf = [&](const glm::vec3& dir) {
                // Perpendicular to both the segment and the line of sight, which makes the ribbon
                // face the camera. A segment seen end-on has no such vector, so the camera's right
                // axis is used.
                glm::vec3 s = glm::cross(dir, view_);
                const float len = glm::length(s);
                return len > 1e-6f ? s / len : glm::normalize(CameraRight(view));
            };
            glm::vec3 side;
            float scale = 1.0f;
            if (i == 0)
                side = sideOf(glm::normalize(pts[1] - pts[0]));
            else if (i + 1 == n)
                side = sideOf(glm::normalize(pts[n - 1] - pts[n - 2]));
            else {
                const glm::vec3 s0 = sideOf(glm::normalize(pts[i] - pts[i - 1]));
                const glm::vec3 s1 = sideOf(glm::normalize(pts[i + 1] - pts[i]));
                glm::vec3 mid = s0 + s1;
                const float len = glm::length(mid);
                // When the two sides cancel out, as in a hairpin turn, there is no bisector and
                // the outgoing segment's side is taken.
                side = len > 1e-4f ? mid / len : s1;
                // The bisector must be longer than half the width to keep the edges parallel: a 90
                // degree bend across the view gives a dot of about 0.707 and a scale of about
                // 1.41. The 0.5 floor limits the scale to 2, so sharp bends don't shoot out long
                // spikes.
                scale = 1.0f / std::max(glm::dot(side, s1), 0.5f);
                if (line.roundJoins) scale = std::min(scale, 1.0f);  // the join disc fills the outer corner
            }
            const float half = 0.5f * widthAt(i) * scale;
            const glm::vec4 c = colorAt(i);
            const float v = total > 0 ? along[i] / total : 0.0f;
            // Two vertices per point, with u across the ribbon and v along it; the index loop
            // relies on this pairing.
            vertices.push_back({pts[i] - side * half, glm::vec2(0.0f, v), c});
            vertices.push_back({pts[i] + side * half, glm::vec2(1.0f, v), c});
        }
        for (uint32_t i = 0; i + 1 < n; ++i) {
            const uint32_t a = base + 2 * i;
            indices.insert(indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    }
    // Round joins and caps: discs facing the camera at the points.
    for (size_t i = 0; i < n; ++i) {
        const bool end = i == 0 || i + 1 == n;
        // End points follow roundCaps and inner points follow roundJoins. A lone point gets its
        // disc even without round caps, since no strip was built for it.
        if (end ? !line.roundCaps && n >= 2 : !line.roundJoins) continue;
        const glm::vec3 d = ViewDirection(view, pts[i]);
        glm::vec3 a = glm::cross(d, glm::normalize(CameraUp(view)));
        // Looking straight along the up axis leaves the cross product empty, so the camera's right
        // axis replaces it before normalizing.
        if (glm::length(a) < 1e-6f) a = glm::normalize(CameraRight(view));
        a = glm::normalize(a);
        const glm::vec3 b = glm::normalize(glm::cross(d, a));
        AddDisc(pts[i], a, b, 0.5f * widthAt(i), colorAt(i), halfTurn * 2);
    }
}

void EffectBatch::AddShadow(const BlobShadow& shadow) {
    const float alpha = shadow.alpha();
    const float r = shadow.currentRadius();
    if (alpha <= 0.002f || r <= 0.0f) return;
    // Lifted slightly so the quad does not lie in exactly the same plane as the ground and flicker
    // against it.
    const glm::vec3 c = shadow.groundPoint() + glm::vec3(0.0f, 0.01f, 0.0f);
    const glm::vec3 corners[4] = {c + glm::vec3(-r, 0, -r), c + glm::vec3(r, 0, -r), c + glm::vec3(r, 0, r),
                                  c + glm::vec3(-r, 0, r)};
    static const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Opacity comes from alpha(); only the red, green and blue of the shadow's colour are used.
    AddQuad(corners, uv, glm::vec4(glm::vec3(shadow.color), alpha));
}

}  // namespace eng
