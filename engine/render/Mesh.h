#pragma once
// Triangle mesh data, kept on the CPU (physics reads triangles and UVs from it) and uploaded to the
// GPU by the renderer whenever its version changes. Shared between renderers with shared_ptr.
// Winding: a triangle (a, b, c) faces the side cross(b - a, c - a) points to (clockwise seen from
// the front in our left-handed world).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Bounds.h"

namespace eng {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;
    std::vector<glm::vec3> vertices;        // object-space positions
    std::vector<glm::vec3> normals;         // unit, one per vertex
    std::vector<glm::vec2> uv;              // texture coordinates 0..1, one per vertex (or empty)
    std::vector<glm::vec4> colors;          // per-vertex RGBA multiplier (or empty: white)
    std::vector<uint32_t> triangles;        // three indices per triangle
    // Per-vertex directions the outline hull is pushed along: the normals averaged over vertices
    // that share a position, so hard edges stay closed. Empty: the normals are used.
    std::vector<glm::vec3> outlineNormals;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

    // Smooth normals from the triangles (area-weighted).
    void RecalculateNormals();
    // Fills outlineNormals (see above).
    void RecalculateOutlineNormals();
    void RecalculateBounds();
    // Object-space bounds, as of the last RecalculateBounds (the builders call it).
    const Bounds& bounds() const { return bounds_; }
    // Call after editing the arrays: the GPU copy is refreshed before the next draw.
    void MarkModified() { ++version_; }
    uint64_t version() const { return version_; }
    // A number no other mesh of this run has (with version(), names the contents for caches).
    uint64_t uid() const { return uid_; }
    // Appends another mesh's triangles (its colours default to white), offset by a translation.
    void Append(const Mesh& other, const glm::vec3& offset = glm::vec3(0.0f));
    // False (with the reason) when the arrays disagree in size or an index is out of range.
    bool Validate(std::string* why = nullptr) const;

    // ---- Renderer side: the GPU copy (GL object names; 0 when not uploaded). ----
    struct Gpu {
        uint32_t vao = 0, vbo = 0, ibo = 0;
        uint64_t uploadedVersion = ~0ull;
        uint64_t contextEpoch = 0;  // GraphicsDevice epoch the names belong to
    };
    Gpu& gpu() const { return gpu_; }

private:
    Bounds bounds_;
    uint64_t version_ = 0;
    uint64_t uid_ = NextUid();
    static uint64_t NextUid() {
        static uint64_t next = 0;
        return ++next;
    }
    mutable Gpu gpu_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace eng
