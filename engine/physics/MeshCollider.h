#pragma once
// A triangle-mesh collider. Static meshes collide triangle by triangle and ray hits on them report
// texture coordinates; on a body the mesh collides as its convex hull.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/Collider.h"

namespace eng {

class MeshCollider final : public Collider {
public:
    // Vertices in the object's local frame, three indices per triangle, and one UV per vertex
    // (may be empty). Invalid data (index out of range, count not a multiple of 3, UV count not
    // matching) is refused with a log line and leaves the collider without a shape.
    bool SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices, std::vector<glm::vec2> uvs = {});
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<glm::vec2>& uvs() const { return uvs_; }
    // On a static object: collide as the convex hull instead of the triangles.
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

    // Texture coordinates of a point (object-local) on triangle `triangle`, by barycentric weights.
    glm::vec2 TextureCoordAt(int triangle, const glm::vec3& localPoint) const;

    std::unique_ptr<detail::ColliderShape> BuildShape(const glm::vec3& scale, bool onBody) const override;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<glm::vec2> uvs_;
    bool convex_ = false;
};

}  // namespace eng
