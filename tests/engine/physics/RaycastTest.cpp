// Ray casts on a textured quad (a mesh collider, as the paint canvas uses) report the texture
// coordinates of the hit point.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tools/scenes/physics/PhysicsTestContext.h"

namespace eng {
namespace {

// Casts rays at a turned and stretched quad and checks the collider, distance and texture
// coordinate of the hits, then the cases that must miss. Canvas puts the quad on this layer, and
// the casts shift the number into a mask, 1 << 11. Targets are chosen in the quad's local space
// and approached along its normal, so the expected texture coordinate follows from the local point
// alone. The last test hands over invalid meshes and expects a refusal, a warning and nothing to
// hit.
constexpr int kCanvasLayer = 11;

// A 2 × 2 quad in its local XY plane with UVs running 0..1 over it, placed turned and stretched.
GameObject& Canvas() {
    // Created inactive so that layer, pose and mesh are in place before SetActive(true) brings the
    // collider into play.
    GameObject& go = GameObject::CreateInactive("Canvas");
    go.layer = kCanvasLayer;
    go.transform().SetPosition({2, 3, 5});
    // The right-hand factor applies first: the quad is tilted about x, then turned about y.
    go.transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(-10.0f), glm::vec3(1, 0, 0)));
    go.transform().SetLocalScale({2.0f, 1.5f, 1.0f});
    auto& mesh = go.AddComponent<MeshCollider>();
    // Two triangles share the diagonal from (-1, -1) to (1, 1). The check has to be an EXPECT,
    // since ASSERT does not compile in a function that returns a value.
    EXPECT_TRUE(mesh.SetMesh({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {0, 1, 2, 0, 2, 3},
                             {{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    go.SetActive(true);
    return go;
}

TEST(PhysicsRaycast, TexturedQuadGivesTheAnalyticTextureCoordinates) {
    test::PhysicsTestContext ctx;
    GameObject& canvas = Canvas();
    ctx.Box("InFront", {-20, 0, 0}, {1, 1, 1}, 0);  // elsewhere, on the default layer
    // Points near the corners and edges stay just inside the quad. Those with equal x and y lie on
    // the shared diagonal, where either triangle may be hit, so the test does not ask for a
    // particular triangle index.
    const glm::vec2 points[] = {{0, 0},       {0.5f, -0.25f},  {-0.999f, -0.999f}, {0.999f, 0.999f},
                                {0.999f, -0.5f}, {-0.3f, 0.9995f}, {0.01f, -0.01f},   {-0.75f, 0.2f}};
    const glm::vec3 normal = canvas.transform().TransformDirection({0, 0, 1});
    for (const glm::vec2& p : points) {
        const glm::vec3 target = canvas.transform().TransformPoint({p.x, p.y, 0});
        RaycastHit hit;
        // Starts 4 units from the target along a normal of unit length, which makes the expected
        // distance exactly 4.
        ASSERT_TRUE(Physics::Raycast(target - normal * 4.0f, normal, 100.0f, 1 << kCanvasLayer, hit))
            << p.x << "," << p.y;
        EXPECT_EQ(hit.collider, canvas.GetComponent<MeshCollider>());
        EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
        // Maps local -1..1 to 0..1: the point (0.5, -0.25) becomes (0.75, 0.375).
        const glm::vec2 want{(p.x + 1) * 0.5f, (p.y + 1) * 0.5f};
        EXPECT_NEAR(hit.textureCoord.x, want.x, 1e-4f) << p.x << "," << p.y;
        EXPECT_NEAR(hit.textureCoord.y, want.y, 1e-4f) << p.x << "," << p.y;
        EXPECT_GE(hit.triangleIndex, 0);
    }
}

TEST(PhysicsRaycast, RaysOffTheQuadOrOffItsLayerMiss) {
    test::PhysicsTestContext ctx;
    GameObject& canvas = Canvas();
    const glm::vec3 normal = canvas.transform().TransformDirection({0, 0, 1});
    RaycastHit hit;
    // The quad ends at local x = 1; with the scale of 2 this point lies 0.04 units beyond the
    // edge.
    const glm::vec3 outside = canvas.transform().TransformPoint({1.02f, 0, 0});
    EXPECT_FALSE(Physics::Raycast(outside - normal * 4.0f, normal, 100.0f, 1 << kCanvasLayer, hit));
    const glm::vec3 centre = canvas.transform().position();
    // This mask selects layer 0, while the quad is on layer 11.
    EXPECT_FALSE(Physics::Raycast(centre - normal * 4.0f, normal, 100.0f, 1 << 0, hit));
    // The quad is 4 units away, so a range of 3.9 stops just short of it.
    EXPECT_FALSE(Physics::Raycast(centre - normal * 4.0f, normal, 3.9f, 1 << kCanvasLayer, hit));
    // From behind the quad hits too.
    ASSERT_TRUE(Physics::Raycast(centre + normal * 4.0f, -normal, 100.0f, 1 << kCanvasLayer, hit));
    EXPECT_NEAR(hit.textureCoord.x, 0.5f, 1e-4f);
}

TEST(PhysicsRaycast, InvalidMeshIsRefusedWithALogLine) {
    test::PhysicsTestContext ctx;
    // Has to exist before the SetMesh calls to catch their warnings.
    LogCapture log;
    GameObject& go = GameObject::Create("Bad");
    auto& mesh = go.AddComponent<MeshCollider>();
    // Three vertices allow indices 0 to 2, so the 3 is out of range.
    EXPECT_FALSE(mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 3}));
    // The indices are valid here, leaving the single UV for three vertices as the reason for
    // refusal.
    EXPECT_FALSE(mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, {{0, 0}}));
    EXPECT_TRUE(log.Contains("index out of range", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("UV count", LogLevel::Warning));
    ctx.Steps(1);
    RaycastHit hit;
    // This ray would cross the triangle at (0.2, 0.2), so a miss shows that the refused meshes
    // left no shape behind.
    EXPECT_FALSE(Physics::Raycast({0.2f, 0.2f, -1}, {0, 0, 1}, hit));
}

}  // namespace
}  // namespace eng
