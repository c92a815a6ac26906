/*
 * Checks and stores a triangle mesh and turns it into a Bullet shape when asked. SetMesh and
 * SetConvex change the stored data and mark the shape as changed; BuildShape then bakes the scale
 * into copies of the vertices. TextureCoordAt works on the stored, unscaled arrays, so the point
 * it gets must be unscaled too.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/bullet/BulletImpl.h"

namespace eng {

bool MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices, std::vector<glm::vec2> uvs) {
    // A refusal also drops the mesh held before, so BuildShape then gives an empty shape.
    const auto refuse = [&](const char* why) {
        Log::Warning("MeshCollider on '{}': refused mesh ({})", name(), why);
        vertices_.clear();
        indices_.clear();
        uvs_.clear();
        MarkShapeChanged();
        return false;
    };
    if (indices.size() % 3 != 0) return refuse("index count is not a multiple of 3");
    if (!uvs.empty() && uvs.size() != vertices.size()) return refuse("UV count differs from vertex count");
    // TextureCoordAt and Bullet use these indices to read vertices with no further check, so a bad
    // one must be stopped here.
    for (uint32_t i : indices)
        if (i >= vertices.size()) return refuse("index out of range");
    for (const auto& v : vertices)
        if (!detail::Finite(v)) return refuse("vertex not finite");
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    uvs_ = std::move(uvs);
    MarkShapeChanged();
    return true;
}

void MeshCollider::SetConvex(bool convex) {
    if (convex_ == convex) return;
    convex_ = convex;
    MarkShapeChanged();
}

glm::vec2 MeshCollider::TextureCoordAt(int triangle, const glm::vec3& p) const {
    // With 6 indices, triangle 1 ends at index 5 and passes; triangle 2 would end at 8 and gives
    // (0, 0).
    if (uvs_.empty() || triangle < 0 || static_cast<size_t>(triangle) * 3 + 2 >= indices_.size()) return {0, 0};
    const size_t t = static_cast<size_t>(triangle) * 3;
    const uint32_t i0 = indices_[t], i1 = indices_[t + 1], i2 = indices_[t + 2];
    const glm::vec3 a = vertices_[i0], b = vertices_[i1], c = vertices_[i2];
    // Barycentric weights of p projected on the triangle's plane.
    const glm::vec3 v0 = b - a, v1 = c - a, v2 = p - a;
    const float d00 = glm::dot(v0, v0), d01 = glm::dot(v0, v1), d11 = glm::dot(v1, v1);
    const float d20 = glm::dot(v2, v0), d21 = glm::dot(v2, v1);
    const float denom = d00 * d11 - d01 * d01;
    // A triangle without area has no usable weights and would divide by almost zero.
    if (std::abs(denom) < 1e-20f) return uvs_[i0];
    const float v = (d11 * d20 - d01 * d21) / denom;
    const float w = (d00 * d21 - d01 * d20) / denom;
    // The weights sum to 1. For a=(0,0,0), b=(1,0,0), c=(0,1,0) and p=(0.25,0.5,0), v is 0.25, w
    // is 0.5 and u is 0.25.
    const float u = 1.0f - v - w;
    return uvs_[i0] * u + uvs_[i1] * v + uvs_[i2] * w;
}

std::unique_ptr<detail::ColliderShape> MeshCollider::BuildShape(const glm::vec3& scale, bool onBody) const {
    auto out = std::make_unique<detail::ColliderShape>();
    out->scale = scale;
    if (vertices_.empty() || indices_.empty()) {
        out->shape = std::make_unique<btEmptyShape>();
        return out;
    }
    out->vertices.reserve(vertices_.size() * 3);
    for (const auto& v : vertices_) {
        const glm::vec3 s = v * scale;
        out->vertices.insert(out->vertices.end(), {s.x, s.y, s.z});
    }
    // A body cannot carry a triangle soup: it collides as the hull (the world asks with convex set).
    if (convex_ || onBody) {
        auto hull = std::make_unique<btConvexHullShape>(out->vertices.data(), static_cast<int>(vertices_.size()),
                                                        static_cast<int>(3 * sizeof(btScalar)));
        hull->optimizeConvexHull();
        btVector3 mn, mx;
        hull->getAabb(btTransform::getIdentity(), mn, mx);
        const btVector3 e = mx - mn;
        // This is the volume of the hull's bounding box, an estimate that RebuildBody uses to
        // share out mass.
        out->volume = e.x() * e.y() * e.z();
        out->shape = std::move(hull);
        return out;
    }
    // Bullet's index array refers to these buffers without copying them, so they must live in
    // `out` beside the shape and not be resized afterwards.
    out->indices.assign(indices_.begin(), indices_.end());
    out->meshInterface = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), out->indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices_.size()), out->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    out->shape = std::make_unique<btBvhTriangleMeshShape>(out->meshInterface.get(), true);
    out->isMesh = true;
    return out;
}

}  // namespace eng
