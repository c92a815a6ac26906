#pragma once
// Merged geometry for the renderer (internal to engine/render): meshes that draw with the same
// material settings are transformed into world space, their material colours baked into the vertex
// colours and their outline offsets into the outline attribute, and drawn with one call per pass.
// A batch keeps its GPU copy while the items it was made from stay the same (scenery that does
// not move is merged once), and remakes it when they change (moving actors, every frame).
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace eng {

class Mesh;

struct BatchItem {
    const Mesh* mesh;
    glm::mat4 model;       // object to world
    glm::vec4 color;       // the material's tint, multiplied into the vertex colours
    float outlineOffset;   // world units the outline hull is pushed out (0: no outline)
};

class MeshBatch {
public:
    MeshBatch() = default;
    ~MeshBatch();
    MeshBatch(const MeshBatch&) = delete;
    MeshBatch& operator=(const MeshBatch&) = delete;

    // Makes the merged geometry unless it already is what these items describe; false when there
    // is nothing to draw. `changing`: the items move every frame (streamed rather than kept).
    bool Prepare(const std::vector<BatchItem>& items, bool changing);
    // Draws the merged triangles with the bound program (positions and normals in world space).
    void Draw() const;
    int triangles() const { return static_cast<int>(indexCount_ / 3); }
    int vertices() const { return vertexCount_; }
    // A hash of everything the geometry is made from (mesh contents by version, transforms, colours).
    static uint64_t Signature(const std::vector<BatchItem>& items);

    int lastUsedFrame = 0;

private:
    void Release();
    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    uint64_t epoch_ = 0;
    uint64_t signature_ = 0;
    uint32_t indexCount_ = 0;
    int vertexCount_ = 0;
    bool valid_ = false;
};

}  // namespace eng
