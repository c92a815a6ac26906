// Procedural meshes: consistent winding, unit normals, matching arrays and the sizes asked for.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "engine/render/MeshBuilder.h"

namespace eng {
namespace {

// The factory is stored rather than a finished mesh, so building happens inside the test loop,
// where SCOPED_TRACE already attaches the name to a failure.
struct ShapeCase {
    std::string name;
    std::function<MeshPtr()> make;
    glm::vec3 size;  // expected bounds size
};

// Expected sizes follow from the arguments. The torus is 2 x (0.5 + 0.15) = 1.3 across and 2 x
// 0.15 = 0.3 high, and the capsule's 2.0 is its full height with both caps included. A quad stands
// in the XY plane and a plane lies in XZ, so each has one axis of zero size.
std::vector<ShapeCase> Shapes() {
    return {
        {"Box", [] { return MeshBuilder::Box({1.0f, 2.0f, 3.0f}); }, {1.0f, 2.0f, 3.0f}},
        {"RoundedBox", [] { return MeshBuilder::RoundedBox({2.0f, 1.0f, 1.5f}, 0.2f, 4); }, {2.0f, 1.0f, 1.5f}},
        {"RoundedBoxCube", [] { return MeshBuilder::RoundedBox({1.0f, 1.0f, 1.0f}, 0.5f, 3); }, {1.0f, 1.0f, 1.0f}},
        {"Sphere", [] { return MeshBuilder::Sphere(0.5f, 24, 16); }, {1.0f, 1.0f, 1.0f}},
        {"Capsule", [] { return MeshBuilder::Capsule(0.5f, 2.0f, 24, 8); }, {1.0f, 2.0f, 1.0f}},
        {"Cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 24); }, {1.0f, 2.0f, 1.0f}},
        {"Cone", [] { return MeshBuilder::Cone(0.5f, 1.0f, 24); }, {1.0f, 1.0f, 1.0f}},
        {"Torus", [] { return MeshBuilder::Torus(0.5f, 0.15f, 32, 12); }, {1.3f, 0.3f, 1.3f}},
        {"Quad", [] { return MeshBuilder::Quad(2.0f, 1.0f); }, {2.0f, 1.0f, 0.0f}},
        {"Plane", [] { return MeshBuilder::Plane(4.0f, 2.0f, 3); }, {4.0f, 0.0f, 2.0f}},
    };
}

TEST(RenderMesh, EveryShapeIsWellFormedAndFacesOutwards) {
    for (const auto& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        MeshPtr m = shape.make();
        std::string why;
        // Fatal on purpose: the loops below index vertices and normals through the triangle list,
        // which is only meaningful once the arrays and indices are consistent.
        ASSERT_TRUE(m->Validate(&why)) << why;
        ASSERT_GT(m->triangleCount(), 0);
        EXPECT_EQ(m->uv.size(), m->vertices.size());
        EXPECT_EQ(m->colors.size(), m->vertices.size());
        EXPECT_EQ(m->outlineNormals.size(), m->vertices.size());
        for (const auto& n : m->normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
        for (const auto& uv : m->uv) {
            ASSERT_GE(uv.x, -1e-5f);
            ASSERT_LE(uv.x, 1.0f + 1e-5f);
            ASSERT_GE(uv.y, -1e-5f);
            ASSERT_LE(uv.y, 1.0f + 1e-5f);
        }
        // Winding: cross(b - a, c - a) agrees with the vertex normals (the renderer culls by it).
        int wrong = 0;
        for (size_t t = 0; t < m->triangles.size(); t += 3) {
            const auto a = m->triangles[t], b = m->triangles[t + 1], c = m->triangles[t + 2];
            glm::vec3 face = glm::cross(m->vertices[b] - m->vertices[a], m->vertices[c] - m->vertices[a]);
            // Summing the three normals gives the average facing of the triangle, which suits
            // curved shapes, where a single vertex normal leans away from the flat face.
            glm::vec3 n = m->normals[a] + m->normals[b] + m->normals[c];
            // The face vector is not normalised; its length is twice the triangle's area. A
            // triangle collapsed to a line or point therefore gives 0 and counts as wrong too, for
            // instance at the pole of a sphere.
            if (glm::dot(face, n) <= 0.0f) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        const glm::vec3 size = m->bounds().size();
        EXPECT_NEAR(size.x, shape.size.x, 1e-3f);
        EXPECT_NEAR(size.y, shape.size.y, 1e-3f);
        EXPECT_NEAR(size.z, shape.size.z, 1e-3f);
    }
}

// The dot product with the position can stand for "away from the centre" because these meshes are
// centred on the origin.
TEST(RenderMesh, ClosedShapesHaveOutwardNormalsAndRoundedBoxCornersAreRound) {
    // Normals point away from the centre on convex closed shapes.
    for (auto make : {std::function<MeshPtr()>([] { return MeshBuilder::Sphere(1.0f); }),
                      std::function<MeshPtr()>([] { return MeshBuilder::Capsule(0.3f, 1.5f); }),
                      std::function<MeshPtr()>([] { return MeshBuilder::RoundedBox({1, 1, 1}, 0.25f); })}) {
        MeshPtr m = make();
        for (size_t i = 0; i < m->vertices.size(); ++i) ASSERT_GT(glm::dot(m->normals[i], m->vertices[i]), 0.0f) << m->name;
    }
    // No vertex of a rounded box reaches the sharp corner.
    MeshPtr rb = MeshBuilder::RoundedBox({1, 1, 1}, 0.25f, 4);
    float farthest = 0.0f;
    for (const auto& v : rb->vertices) farthest = std::max(farthest, glm::length(v));
    // For a unit cube with radius 0.25 the inner corner is at (0.25, 0.25, 0.25), 0.433 from the
    // centre, so the farthest vertex should be at 0.683. The sharp corner would be at 0.866.
    const float corner = glm::length(glm::vec3(0.25f)) + 0.25f;  // inner corner + radius
    EXPECT_NEAR(farthest, corner, 1e-3f);
    EXPECT_LT(farthest, glm::length(glm::vec3(0.5f)) - 0.05f);
}

TEST(RenderMesh, HardEdgesShareOneOutlineDirection) {
    // The box's corner vertices have three face normals but one outline normal (the hull stays closed).
    MeshPtr box = MeshBuilder::Box();
    for (size_t i = 0; i < box->vertices.size(); ++i) {
        // Three perpendicular face normals add up to a corner's own direction only when the sides
        // are equal; with sides 1, 2 and 3 this expectation would not hold.
        glm::vec3 expected = glm::normalize(box->vertices[i]);
        EXPECT_NEAR(glm::dot(box->outlineNormals[i], expected), 1.0f, 1e-4f);
    }
}

TEST(RenderMesh, ValidateNamesTheFaultAndAppendOffsetsIndices) {
    Mesh m("bad");
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    // Index 3 is one past the last of the three vertices, the smallest index that is out of range.
    m.triangles = {0, 1, 3};
    std::string why;
    EXPECT_FALSE(m.Validate(&why));
    EXPECT_NE(why.find("out of range"), std::string::npos);
    m.triangles = {0, 1};
    EXPECT_FALSE(m.Validate(&why));
    // The triangle list is made valid again in the next line, so the missing third normal is the
    // only fault left to report.
    m.normals.pop_back();
    m.triangles = {0, 1, 2};
    EXPECT_FALSE(m.Validate(&why));
    EXPECT_NE(why.find("normals"), std::string::npos);

    MeshPtr a = MeshBuilder::Quad();
    MeshPtr b = MeshBuilder::Quad();
    const auto v0 = a->version();
    const int before = a->vertexCount();
    a->Append(*b, {0.0f, 0.0f, 2.0f});
    EXPECT_TRUE(a->Validate(&why)) << why;
    EXPECT_EQ(a->vertexCount(), 2 * before);
    EXPECT_EQ(a->triangleCount(), 2 * b->triangleCount());
    // Appended indices must be shifted by the vertex count held before the call, otherwise the
    // second quad would draw the first one's vertices.
    EXPECT_EQ(a->triangles.back(), b->triangles.back() + before);
    // Both quads are flat in z, so the depth of 2 comes from the offset alone.
    EXPECT_NEAR(a->bounds().size().z, 2.0f, 1e-5f);
    EXPECT_GT(a->version(), v0);
}

TEST(RenderMesh, RecalculateNormalsFollowsTheWinding) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.triangles = {0, 1, 2};
    m.RecalculateNormals();
    for (const auto& n : m.normals) EXPECT_NEAR(n.z, 1.0f, 1e-6f);
    // Swapping two corners reverses the cross product, from +z to -z. The second call must also
    // start afresh: adding onto the earlier +1 would cancel to zero.
    m.triangles = {0, 2, 1};
    m.RecalculateNormals();
    for (const auto& n : m.normals) EXPECT_NEAR(n.z, -1.0f, 1e-6f);
}

}  // namespace
}  // namespace eng
