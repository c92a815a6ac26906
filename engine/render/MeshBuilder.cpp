/*
 * Builds meshes of basic shapes from formulas. Most shapes hand AddGrid a surface function of u
 * and v; it samples the function, stores the points through AddVertex and joins them with
 * AddFacing. AddFacing takes the winding from the vertex normals, so a shape has to supply normals
 * on the right side but need not care which way its parameters run. Box and RoundedBox lay out
 * their own faces, and Cylinder closes its ends with AddDisc. Each shape ends in Finish, which
 * needs the vertices and normals complete.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace eng {
namespace {

constexpr float kPi = glm::pi<float>();

// Adds a triangle wound so that it faces the way its vertices' normals point.
void AddFacing(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    glm::vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
    glm::vec3 f = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    // f is as long as twice the triangle's area, so this drops triangles below about 5e-8 square
    // units. Without it, each pole of a sphere would carry a ring of empty triangles.
    if (glm::dot(f, f) < 1e-14f) return;  // degenerate (poles): skip
    // A negative dot product means the winding faces against the normals; swapping two corners
    // turns the triangle round.
    if (glm::dot(f, n) < 0.0f) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

uint32_t AddVertex(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.vertices.push_back(p);
    // The normal may have any length except zero, which cannot be normalised. The three arrays
    // grow together, so they stay equal in length.
    m.normals.push_back(glm::normalize(n));
    m.uv.push_back(uv);
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// A (cols+1) x (rows+1) grid of vertices from a surface function; u, v run 0..1.
void AddGrid(Mesh& m, int cols, int rows, const std::function<void(float u, float v, glm::vec3& p, glm::vec3& n)>& f) {
    // Indices start after the vertices already in the mesh, so several parts can share one mesh.
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            // On a closed shape the columns u = 0 and u = 1 lie at the same place but stay
            // separate vertices, so a texture can run to its far edge instead of jumping back.
            float u = static_cast<float>(c) / cols, v = static_cast<float>(r) / rows;
            glm::vec3 p, n;
            f(u, v, p, n);
            AddVertex(m, p, n, {u, v});
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // i0 and i1 are neighbours in a row, i2 and i3 the same columns one row on. With 4
            // columns, row 1 and column 2 give base + 7, 8, 12 and 13.
            uint32_t i0 = base + r * (cols + 1) + c, i1 = i0 + 1, i2 = i0 + (cols + 1), i3 = i2 + 1;
            AddFacing(m, i0, i1, i3);
            AddFacing(m, i0, i3, i2);
        }
}

// A flat disc (cap) at height y facing up (+1) or down (-1).
void AddDisc(Mesh& m, float radius, float y, float facing, int segments) {
    // A cone's top has radius 0 and gets no cap.
    if (radius <= 0.0f) return;
    const glm::vec3 n(0.0f, facing, 0.0f);
    uint32_t centre = AddVertex(m, {0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    std::vector<uint32_t> ring;
    // One point more than there are segments: the last repeats the first position, so ring[s + 1]
    // exists for the last triangle.
    for (int s = 0; s <= segments; ++s) {
        float a = 2.0f * kPi * s / segments;
        float x = std::cos(a), z = std::sin(a);
        ring.push_back(AddVertex(m, {x * radius, y, z * radius}, n, {0.5f + 0.5f * x, 0.5f + 0.5f * z}));
    }
    for (int s = 0; s < segments; ++s) AddFacing(m, centre, ring[s], ring[s + 1]);
}

MeshPtr Finish(MeshPtr m, glm::vec4 color) {
    // Sets one colour per vertex, replacing whatever was there, so it has to wait until all
    // vertices are in.
    m->colors.assign(m->vertices.size(), color);
    m->RecalculateBounds();
    // Vertices that share a position get one common direction here, so the outline hull stays
    // closed over hard edges and texture seams.
    m->RecalculateOutlineNormals();
    m->MarkModified();
    return m;
}

}  // namespace

MeshPtr MeshBuilder::Box(glm::vec3 size, glm::vec4 color) {
    auto m = std::make_shared<Mesh>("Box");
    const glm::vec3 h = size * 0.5f;
    // Each face: its normal and two in-plane axes.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        const glm::vec3 n = f[0], a = f[1], b = f[2];
        uint32_t idx[4];
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int k = 0; k < 4; ++k) {
            // The sum in brackets has -1 or 1 in each component, and h scales it to the box. For
            // size (2, 4, 6) the first corner of the +X face is (1, -1, -1) * (1, 2, 3) = (1, -2,
            // -3).
            glm::vec3 p = (n + a * corners[k][0] + b * corners[k][1]) * h;
            idx[k] = AddVertex(*m, p, n, {0.5f + 0.5f * corners[k][0], 0.5f + 0.5f * corners[k][1]});
        }
        // The corners go round the face in order, so two triangles from corner 0 cover it.
        AddFacing(*m, idx[0], idx[1], idx[2]);
        AddFacing(*m, idx[0], idx[2], idx[3]);
    }
    return Finish(m, color);
}

MeshPtr MeshBuilder::RoundedBox(glm::vec3 size, float radius, int segments, glm::vec4 color) {
    auto m = std::make_shared<Mesh>("RoundedBox");
    const glm::vec3 h = size * 0.5f;
    // A larger radius would make the inner box negative: size (2, 1, 1) with radius 0.8 is cut to
    // 0.5.
    radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    segments = std::max(segments, 1);
    const glm::vec3 inner = h - glm::vec3(radius);
    // Sample coordinates along one axis of half size hh: dense over the rounded zones.
    auto samples = [&](float hh) {
        std::vector<float> s;
        for (int k = 0; k <= segments; ++k) s.push_back(-hh + radius * (1.0f - std::sin(0.5f * kPi * k / segments)));
        if (hh - radius > 1e-5f) {
            std::vector<float> mirrored;
            for (auto it = s.rbegin(); it != s.rend(); ++it) mirrored.push_back(-*it);
            s.insert(s.end(), mirrored.begin(), mirrored.end());
        } else {
            for (int k = segments - 1; k >= 0; --k) s.push_back(-s[k]);
        }
        return s;
    };
    const std::vector<float> sx = samples(h.x), sy = samples(h.y), sz = samples(h.z);
    auto addFace = [&](int axis, float sign) {
        // The other two axes in cyclic order: for axis 1 (Y), columns run along Z and rows along
        // X.
        int ua = (axis + 1) % 3, va = (axis + 2) % 3;
        const std::vector<float>& su = ua == 0 ? sx : ua == 1 ? sy : sz;
        const std::vector<float>& sv = va == 0 ? sx : va == 1 ? sy : sz;
        const int cols = static_cast<int>(su.size()) - 1, rows = static_cast<int>(sv.size()) - 1;
        // Each face has its own vertices, even where faces meet, so each can carry its own UVs.
        const uint32_t base = static_cast<uint32_t>(m->vertices.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= cols; ++c) {
                glm::vec3 p(0.0f);
                p[axis] = sign * h[axis];
                p[ua] = su[c];
                p[va] = sv[r];
                // The nearest point of the inner box; the surface lies radius away from it. With
                // half size 1 and radius 0.2, p = (1, 0.9, 0) has core (0.8, 0.8, 0) and d = (0.2,
                // 0.1, 0), which puts the vertex at about (0.979, 0.889, 0).
                glm::vec3 core = glm::clamp(p, -inner, inner);
                glm::vec3 d = p - core;
                glm::vec3 n = glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec3(0.0f);
                // With radius 0 the point is its own core and d has no direction, so the face's
                // normal is used.
                if (glm::length(d) <= 1e-6f) n[axis] = sign;
                glm::vec3 pos = core + n * radius;
                if (radius <= 0.0f) pos = p;
                // UVs come from the flat sample position, not the rounded one. They divide by the
                // side lengths, so no side may be 0.
                AddVertex(*m, pos, n,
                          {(su[c] + h[ua]) / (2.0f * h[ua]), (sv[r] + h[va]) / (2.0f * h[va])});
            }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                uint32_t i0 = base + r * (cols + 1) + c, i1 = i0 + 1, i2 = i0 + (cols + 1), i3 = i2 + 1;
                AddFacing(*m, i0, i1, i3);
                AddFacing(*m, i0, i3, i2);
            }
    };
    for (int axis = 0; axis < 3; ++axis) {
        addFace(axis, 1.0f);
        addFace(axis, -1.0f);
    }
    return Finish(m, color);
}

MeshPtr MeshBuilder::Sphere(float radius, int segments, int rings, glm::vec4 color) {
    auto m = std::make_shared<Mesh>("Sphere");
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    AddGrid(*m, segments, rings, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
        float theta = 2.0f * kPi * u, phi = kPi * v;  // phi 0 at the bottom pole
        // Already unit length, so it serves as both normal and direction from the centre. On the
        // equator, u = 0 faces -X and u = 0.25 faces -Z.
        n = {-std::sin(phi) * std::cos(theta), -std::cos(phi), -std::sin(phi) * std::sin(theta)};
        if (glm::length(n) < 1e-6f) n = {0, -1, 0};
        p = n * radius;
    });
    return Finish(m, color);
}

MeshPtr MeshBuilder::Capsule(float radius, float height, int segments, int capRings, glm::vec4 color) {
    auto m = std::make_shared<Mesh>("Capsule");
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // Half the straight part: height 2 and radius 0.5 leave 0.5. A height below 2 * radius gives
    // 0, which makes a sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    // Rows: bottom cap (pole to equator), then top cap (equator to pole); the straight part lies
    // between the two equator rows.
    const int rows = 2 * capRings + 1;
    AddGrid(*m, segments, rows, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
        // Recovers the row number from v. Rounding matters, as v * rows can fall just short of a
        // whole number and a plain cast would then pick the row below.
        int row = static_cast<int>(std::lround(v * rows));
        float phi, offset;
        if (row <= capRings) {
            phi = 0.5f * kPi * row / capRings;
            offset = -half;
        } else {
            // The first row here repeats the equator angle, only higher up. With 8 cap rings, row
            // 8 and row 9 are both at 90 degrees, and row 17 is the top pole.
            phi = 0.5f * kPi + 0.5f * kPi * (row - capRings - 1) / capRings;
            offset = half;
        }
        float theta = 2.0f * kPi * u;
        n = {-std::sin(phi) * std::cos(theta), -std::cos(phi), -std::sin(phi) * std::sin(theta)};
        p = n * radius + glm::vec3(0.0f, offset, 0.0f);
    });
    // UV v by height, so textures do not stretch over the straight part.
    for (size_t i = 0; i < m->vertices.size(); ++i)
        m->uv[i].y = (m->vertices[i].y + half + radius) / std::max(2.0f * (half + radius), 1e-6f);
    return Finish(m, color);
}

MeshPtr MeshBuilder::Cylinder(float radius, float height, int segments, glm::vec4 color, float topRadius) {
    auto m = std::make_shared<Mesh>("Cylinder");
    segments = std::max(segments, 3);
    // Any negative topRadius means the same as the bottom; 0 is a real value and gives a point.
    const float rb = radius, rt = topRadius < 0.0f ? radius : topRadius, hh = height * 0.5f;
    // The side's normal leans by the taper.
    const float slope = (rb - rt) / std::max(height, 1e-6f);
    AddGrid(*m, segments, 1, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
        float theta = 2.0f * kPi * u;
        float r = rb + (rt - rb) * v;
        glm::vec3 dir(std::cos(theta), 0.0f, std::sin(theta));
        p = dir * r + glm::vec3(0.0f, -hh + height * v, 0.0f);
        // For a cone of radius 1 and height 1 the slope is 1, so the normals lean up by 45
        // degrees.
        n = glm::normalize(dir + glm::vec3(0.0f, slope, 0.0f));
    });
    // The caps bring their own rim vertices with vertical normals, so the edge to the side is
    // shaded hard.
    AddDisc(*m, rt, hh, 1.0f, segments);
    AddDisc(*m, rb, -hh, -1.0f, segments);
    return Finish(m, color);
}

MeshPtr MeshBuilder::Cone(float radius, float height, int segments, glm::vec4 color) {
    auto m = Cylinder(radius, height, segments, color, 0.0f);
    m->name = "Cone";
    return m;
}

MeshPtr MeshBuilder::Torus(float majorRadius, float minorRadius, int segments, int sides, glm::vec4 color) {
    auto m = std::make_shared<Mesh>("Torus");
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    // u goes round the Y axis and v round the tube. With radii 0.5 and 0.15, v = 0 lies on the
    // outer edge at 0.65 and v = 0.5 on the inner edge at 0.35.
    AddGrid(*m, segments, sides, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
        float theta = 2.0f * kPi * u, phi = 2.0f * kPi * v;
        glm::vec3 dir(std::cos(theta), 0.0f, std::sin(theta));
        n = dir * std::cos(phi) + glm::vec3(0.0f, std::sin(phi), 0.0f);
        p = dir * majorRadius + n * minorRadius;
    });
    return Finish(m, color);
}

MeshPtr MeshBuilder::Quad(float width, float height, glm::vec4 color) {
    auto m = std::make_shared<Mesh>("Quad");
    AddGrid(*m, 1, 1, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
        p = {(u - 0.5f) * width, (v - 0.5f) * height, 0.0f};
        n = {0.0f, 0.0f, -1.0f};
    });
    return Finish(m, color);
}

MeshPtr MeshBuilder::Plane(float width, float depth, int subdivisions, glm::vec4 color) {
    auto m = std::make_shared<Mesh>("Plane");
    subdivisions = std::max(subdivisions, 1);
    // Four subdivisions give 5 x 5 = 25 vertices and 32 triangles, with the UVs spanning the whole
    // plane once.
    AddGrid(*m, subdivisions, subdivisions, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
        p = {(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth};
        n = {0.0f, 1.0f, 0.0f};
    });
    return Finish(m, color);
}

}  // namespace eng
