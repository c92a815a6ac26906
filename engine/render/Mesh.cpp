/*
 * Derives data from a mesh's CPU arrays (smooth normals, outline normals, bounds), joins meshes
 * together and frees the GL copy. Methods that change drawn arrays end in MarkModified, whose
 * version bump makes the renderer upload again. RecalculateOutlineNormals reads the normals, so it
 * has to run after they are final.
 */
#include "engine/render/Mesh.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>

#include "engine/render/GraphicsDevice.h"

namespace eng {

Mesh::~Mesh() {
    // GL names belong to the context that made them. After a context change the same numbers could
    // name other objects, so the delete is skipped.
    if (gpu_.vao && GraphicsDevice::IsCurrent(gpu_.contextEpoch)) {
        glDeleteVertexArrays(1, &gpu_.vao);
        glDeleteBuffers(1, &gpu_.vbo);
        glDeleteBuffers(1, &gpu_.ibo);
    }
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // The cross product is as long as twice the triangle's area; adding it unnormalised lets
        // large triangles weigh more.
        glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        float len = glm::length(n);
        // A vertex that no valid triangle uses, or whose sum cancels out, points up instead of
        // dividing by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    MarkModified();
}

void Mesh::RecalculateOutlineNormals() {
    // Vertices closer than a small quantum share a position.
    auto key = [](const glm::vec3& p) {
        // Rounds to 1/10000 unit: 0.50002 and 0.50004 both give 5000 and merge, while 0.50006
        // gives 5001.
        constexpr float q = 1e4f;
        return std::make_tuple(std::lround(p.x * q), std::lround(p.y * q), std::lround(p.z * q));
    };
    std::map<std::tuple<long, long, long>, glm::vec3> sums;
    for (size_t i = 0; i < vertices.size() && i < normals.size(); ++i) sums[key(vertices[i])] += normals[i];
    outlineNormals.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        glm::vec3 n = sums[key(vertices[i])];
        float len = glm::length(n);
        // At a cube corner the normals along x, y and z sum to (1, 1, 1), so all three vertices
        // get the same diagonal. Opposite normals cancel, and each vertex then keeps its own.
        outlineNormals[i] = len > 1e-6f ? n / len : (i < normals.size() ? normals[i] : glm::vec3(0, 1, 0));
    }
    MarkModified();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds{};
        return;
    }
    glm::vec3 lo = vertices[0], hi = vertices[0];
    for (const auto& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::Append(const Mesh& other, const glm::vec3& offset) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    const bool hadColors = !colors.empty() || !other.colors.empty();
    // Pads this mesh's part before the other's values go in, or they would land on the wrong
    // vertices.
    if (hadColors && colors.size() < vertices.size()) colors.resize(vertices.size(), glm::vec4(1.0f));
    if (!other.uv.empty() && uv.size() < vertices.size()) uv.resize(vertices.size(), glm::vec2(0.0f));
    for (const auto& v : other.vertices) vertices.push_back(v + offset);
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    normals.resize(vertices.size(), glm::vec3(0, 1, 0));
    if (!uv.empty() || !other.uv.empty()) {
        uv.insert(uv.end(), other.uv.begin(), other.uv.end());
        uv.resize(vertices.size(), glm::vec2(0.0f));
    }
    if (hadColors) {
        colors.insert(colors.end(), other.colors.begin(), other.colors.end());
        colors.resize(vertices.size(), glm::vec4(1.0f));
    }
    // The other mesh's indices count from its own first vertex: with 4 vertices already here, its
    // index 2 becomes 6.
    for (uint32_t i : other.triangles) triangles.push_back(base + i);
    // The old directions do not cover the new vertices; empty makes the normals stand in until
    // they are recalculated.
    outlineNormals.clear();
    RecalculateBounds();
    MarkModified();
}

bool Mesh::Validate(std::string* why) const {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (normals.size() != vertices.size()) return fail("normals and vertices differ in count");
    if (!uv.empty() && uv.size() != vertices.size()) return fail("uv and vertices differ in count");
    if (!colors.empty() && colors.size() != vertices.size()) return fail("colors and vertices differ in count");
    if (!outlineNormals.empty() && outlineNormals.size() != vertices.size())
        return fail("outline normals and vertices differ in count");
    if (triangles.size() % 3 != 0) return fail("triangle index count is not a multiple of 3");
    for (uint32_t i : triangles)
        if (i >= vertices.size()) return fail("triangle index out of range");
    return true;
}

}  // namespace eng
