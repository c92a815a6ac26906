// Drawing on a headless GL surface: depth, outlines, transparency order, culling and counts,
// partial texture uploads.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

class RenderDraw : public RenderFixture {
protected:
    int surfaceWidth() const override { return 400; }
    int surfaceHeight() const override { return 400; }
    // An orthographic camera 10 units before the origin, 100 pixels per world unit, white background.
    Camera& OrthoCamera() {
        GameObject& go = GameObject::Create("Camera");
        go.transform().SetPosition({0, 0, -10});
        auto& cam = go.AddComponent<Camera>();
        cam.orthographic = true;
        cam.orthographicSize = 2.0f;
        cam.clearFlags = CameraClearFlags::SolidColor;
        cam.backgroundColor = Color::white;
        return cam;
    }
    MeshRenderer& Add(MeshPtr mesh, MaterialPtr mat, glm::vec3 pos) {
        GameObject& go = GameObject::Create("Mesh");
        go.transform().SetPosition(pos);
        return go.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    }
};

TEST_F(RenderDraw, NearerOpaqueMeshHidesFartherOneWhateverTheOrder) {
    OrthoCamera();
    Add(MeshBuilder::Quad(2, 2), Material::Unlit(Color::Hex(0x00FF00)), {0, 0, -1});  // near, added first
    Add(MeshBuilder::Quad(3, 3), Material::Unlit(Color::Hex(0xFF0000)), {0, 0, 1});   // far
    Image img = Frame();
    EXPECT_EQ(ColorDistance(img.AtBottomUp(200, 200), ToBytes(Color::Hex(0x00FF00))), 0);
    EXPECT_EQ(ColorDistance(img.AtBottomUp(200 + 125, 200), ToBytes(Color::Hex(0xFF0000))), 0);  // only the far quad
    EXPECT_EQ(ColorDistance(img.AtBottomUp(5, 5), ToBytes(Color::white)), 0);
}

TEST_F(RenderDraw, OutlineIsANavyRingAboutTheAskedFractionOfTheSize) {
    struct Case {
        float outline;
        bool ringExpected;
    };
    for (Case c : {Case{0.05f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.outline);
        engine_.reset();  // a fresh engine per case
        engine_ = std::make_unique<Engine>();
        engine_->Service<Presenter>().SetWindow(window_.get());
        OrthoCamera();
        // A unit-radius sphere: size 2, so a 5 % outline is 0.1 units = 10 pixels wide.
        Add(MeshBuilder::Sphere(1.0f, 48, 32), Material::Toon(Color::Hex(0xFF8C42), c.outline), {0, 0, 0});
        Image img = Frame();
        const glm::u8vec4 inRing = img.AtBottomUp(200 + 105, 200);
        const glm::u8vec4 beyond = img.AtBottomUp(200 + 115, 200);
        EXPECT_EQ(ColorDistance(beyond, ToBytes(Color::white)), 0);
        if (c.ringExpected) EXPECT_LE(ColorDistance(inRing, ToBytes(Color::outline)), 2);
        else EXPECT_EQ(ColorDistance(inRing, ToBytes(Color::white)), 0);
        // The sphere itself keeps its own colour family (orange: red channel highest).
        const glm::u8vec4 centre = img.AtBottomUp(200, 200);
        EXPECT_GT(centre.r, centre.g);
        EXPECT_GT(centre.g, centre.b);
    }
}

TEST_F(RenderDraw, ToonRampLightsTheSideFacingTheLightInAFewFlatBands) {
    for (int bands : {2, 3}) {
        SCOPED_TRACE(bands);
        engine_.reset();
        engine_ = std::make_unique<Engine>();
        engine_->Service<Presenter>().SetWindow(window_.get());
        OrthoCamera();
        GameObject& sun = GameObject::Create("Sun");
        sun.AddComponent<Light>().color = glm::vec3(1.0f);
        sun.transform().LookAt({1, 0, 0});  // light travels to +X: the sphere's left side is lit
        auto mat = Material::Toon(Color::Hex(0x4DA3FF), 0.0f);
        mat->bands = bands;
        mat->rampSoftness = 0.005f;
        mat->rimStrength = 0.0f;
        Add(MeshBuilder::Sphere(1.5f, 96, 64), mat, {0, 0, 0});
        Image img = Frame();
        const glm::u8vec4 left = img.AtBottomUp(200 - 120, 200), right = img.AtBottomUp(200 + 120, 200);
        EXPECT_GT(int(left.r) + left.g + left.b, int(right.r) + right.g + right.b + 40);
        EXPECT_LE(ColorDistance(left, ToBytes(Color::Hex(0x4DA3FF))), 3);  // fully lit: the tint itself
        // Across the sphere the tone changes in steps: flat runs with few changes between them.
        int changes = 0;
        for (int x = 200 - 140; x < 200 + 140; ++x)
            if (ColorDistance(img.AtBottomUp(x, 200), img.AtBottomUp(x + 1, 200)) > 6) ++changes;
        EXPECT_GE(changes, bands - 1);
        EXPECT_LE(changes, 2 * (bands - 1) + 2);
    }
}

TEST_F(RenderDraw, TransparentMeshesBlendFarthestFirst) {
    OrthoCamera();
    auto red = Material::Unlit(glm::vec4(1, 0, 0, 0.5f));
    red->transparent = true;
    auto blue = Material::Unlit(glm::vec4(0, 0, 1, 0.5f));
    blue->transparent = true;
    // The near red quad is registered before the far blue one: sorting must still draw blue first.
    Add(MeshBuilder::Quad(2, 2), red, {0, 0, -1});
    Add(MeshBuilder::Quad(2, 2), blue, {0, 0, 1});
    Image img = Frame();
    // red over (blue over white) = (0.75, 0.25, 0.5); the wrong order would give (0.5, 0.25, 0.75).
    EXPECT_LE(ColorDistance(img.AtBottomUp(200, 200), ToBytes({0.75f, 0.25f, 0.5f, 1})), 2);
}

TEST_F(RenderDraw, StatsCountDrawsAndCulledMeshes) {
    Camera& cam = OrthoCamera();
    cam.clearFlags = CameraClearFlags::Gradient;  // one draw for the background
    auto outlined = Material::Toon(Color::Hex(0x4DA3FF), 0.02f);
    auto plain = Material::Toon(Color::Hex(0x4DA3FF), 0.0f);
    MeshPtr sphere = MeshBuilder::Sphere(0.5f, 16, 8);
    Add(sphere, outlined, {-1, 0, 0});
    Add(sphere, plain, {0, 0, 0});
    Add(sphere, plain, {1, 0, 0});
    Add(sphere, plain, {0, 0, -20});  // behind the camera
    Add(sphere, plain, {30, 0, 0});   // off to the side
    MeshRenderer& hidden = Add(sphere, plain, {0, 1, 0});
    hidden.gameObject().layer = 5;
    cam.cullingMask &= ~(1u << 5);
    Image img = Frame();
    const RenderStats& s = engine().Service<Renderer>().stats();
    EXPECT_EQ(s.cameras, 1);
    EXPECT_EQ(s.meshesDrawn, 3);
    EXPECT_EQ(s.meshesCulled, 2);
    // Background, the outlined sphere, the two plain ones merged into one draw, one outline.
    EXPECT_EQ(s.drawCalls, 1 + 2 + 1);
    EXPECT_EQ(s.batches, 1);
    EXPECT_EQ(s.batchedMeshes, 2);
    EXPECT_EQ(s.triangles, 1 + 4 * sphere->triangleCount());
    // The layer-masked sphere left the background there.
    EXPECT_GT(ColorDistance(img.AtBottomUp(200, 300), img.AtBottomUp(200, 200)), 40);
}

TEST_F(RenderDraw, MeshesMergedIntoOneDrawKeepTheirOwnTintPlaceAndOutline) {
    OrthoCamera();
    // Three tints of one look (merged: one draw and one outline draw) and a mesh of another look.
    const glm::vec4 tints[] = {Color::Hex(0xFF3FA4), Color::Hex(0x3DDC84), Color::Hex(0xFFC93C)};
    std::vector<MeshRenderer*> merged;
    for (int i = 0; i < 3; ++i) {
        auto m = Material::Toon(tints[i], 0.06f);
        m->shading = ShadingMode::Unlit;  // flat colours to read back
        m->outlineWidth = 0.0f;
        merged.push_back(&Add(MeshBuilder::Quad(0.8f, 0.8f), m, {-1.2f + 1.2f * float(i), 1.0f, 0}));
    }
    auto outlined = Material::Toon(Color::Hex(0x4DA3FF), 0.05f);
    MeshPtr sphere = MeshBuilder::Sphere(0.4f, 16, 8);
    Add(sphere, outlined, {-1, -1, 0});
    Add(sphere, Material::Toon(Color::Hex(0x4DA3FF), 0.05f), {1, -1, 0});
    Image img = Frame();
    const RenderStats& s = engine().Service<Renderer>().stats();
    EXPECT_EQ(s.batches, 2);  // the quads, the two spheres
    EXPECT_EQ(s.drawCalls, 2 + 1);  // two merged draws and the spheres' one outline draw
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ColorDistance(img.AtBottomUp(200 - 120 + 120 * i, 300), ToBytes(tints[i])), 0) << i;
    for (int x : {100, 300}) {  // both spheres ringed by the navy outline just outside their edge
        EXPECT_LT(ColorDistance(img.AtBottomUp(x, 100 + 41), ToBytes(Color::outline)), 40) << x;
        EXPECT_EQ(ColorDistance(img.AtBottomUp(x, 100 + 55), ToBytes(Color::white)), 0) << x;
    }

    // Kept merged geometry follows a mesh that moves later, and one whose mesh is edited.
    Step(6);  // settled: the quads are now drawn from kept geometry
    merged[0]->transform().SetPosition({-1.2f, -0.2f, 0});
    merged[2]->mesh = MeshBuilder::Quad(0.3f, 0.3f);
    img = Frame();
    EXPECT_EQ(ColorDistance(img.AtBottomUp(80, 300), ToBytes(Color::white)), 0);
    EXPECT_EQ(ColorDistance(img.AtBottomUp(80, 180), ToBytes(tints[0])), 0);
    EXPECT_EQ(ColorDistance(img.AtBottomUp(320 - 30, 300), ToBytes(Color::white)), 0);
    EXPECT_EQ(ColorDistance(img.AtBottomUp(320, 300), ToBytes(tints[2])), 0);
}

TEST_F(RenderDraw, PostProcessSmoothingSoftensEdgesAndLeavesFlatAreasExact) {
    OrthoCamera();
    GameObject& go = GameObject::Create("Diamond");
    go.transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    go.AddComponent<MeshRenderer>(MeshBuilder::Quad(2, 2), Material::Unlit(Color::Hex(0x1B1F3B)));
    auto inBetween = [](const Image& img) {
        int n = 0;
        for (int x = 0; x < 400; ++x)
            for (int y = 0; y < 400; ++y) {
                const auto p = img.AtBottomUp(x, y);
                n += p[0] > 0x1B + 8 && p[0] < 0xFF - 8;  // neither the navy quad nor the white background
            }
        return n;
    };
    const Image hard = Frame();
    RenderQuality::Set(AntiAliasing::PostProcess);
    const Image smooth = Frame();
    RenderQuality::Reset();
    const RenderStats& s = engine().Service<Renderer>().stats();
    EXPECT_EQ(s.drawCalls, 1 + 1);  // the quad and the filter's pass
    EXPECT_EQ(inBetween(hard), 0);
    EXPECT_GT(inBetween(smooth), 400);  // the rotated edges are blended
    for (auto [x, y] : {std::pair{200, 200}, std::pair{10, 10}, std::pair{390, 200}})
        EXPECT_EQ(ColorDistance(smooth.AtBottomUp(x, y), hard.AtBottomUp(x, y)), 0) << x << "," << y;
}

TEST_F(RenderDraw, NothingIsDrawnWithoutAContextAndDrawingResumesWithOne) {
    OrthoCamera();
    Add(MeshBuilder::Sphere(0.5f), Material::Toon(Color::Hex(0xFF3FA4)), {0, 0, 0});
    engine_->Service<Presenter>().SetWindow(nullptr);
    window_.reset();  // no graphics device: the frame runs, nothing is drawn
    Step(2);
    EXPECT_EQ(engine().Service<Renderer>().stats().drawCalls, 0);
    OpenSurface(400, 400);
    engine_->Service<Presenter>().SetWindow(window_.get());
    Image img = Frame();  // meshes and shaders are made again for the new context
    EXPECT_EQ(engine().Service<Renderer>().stats().meshesDrawn, 1);
    EXPECT_GT(ColorDistance(img.AtBottomUp(200, 200), ToBytes(Color::white)), 40);
}

TEST_F(RenderDraw, TextureUploadsOnlyChangedRowsAndIsSampled) {
    OrthoCamera();
    auto tex = std::make_shared<Texture>(8, 8, Color::Hex(0x2EC4B6));
    tex->filterMode = FilterMode::Point;
    auto mat = Material::Unlit(Color::white);
    mat->texture = tex;
    Add(MeshBuilder::Quad(4, 4), mat, {0, 0, 0});
    Image first = Frame();
    EXPECT_EQ(tex->lastUploadRows(), 8);
    EXPECT_LE(ColorDistance(first.AtBottomUp(200, 200), ToBytes(Color::Hex(0x2EC4B6))), 1);
    tex->SetPixel(3, 5, Color::Hex(0xFF0000));
    tex->SetPixel(6, 5, Color::Hex(0xFF0000));
    tex->Apply();
    Image second = Frame();
    EXPECT_EQ(tex->lastUploadRows(), 1);
    // Texel (3, 5) of 8 covers pixels 150..200 across, 250..300 up.
    EXPECT_LE(ColorDistance(second.AtBottomUp(175, 275), ToBytes(Color::Hex(0xFF0000))), 1);
    Frame();
    EXPECT_EQ(tex->lastUploadRows(), 0);  // nothing changed, nothing sent
}

TEST_F(RenderDraw, CameraDrawsIntoItsTargetTextureOnDemandAndLeavesTheScreenAlone) {
    OrthoCamera();  // the screen camera: white background
    Add(MeshBuilder::Quad(1, 1), Material::Unlit(Color::Hex(0xFF3FA4)), {0, 0, 0});
    GameObject& go = GameObject::Create("PortraitCamera");
    go.transform().SetPosition({0, 0, -10});
    auto& portrait = go.AddComponent<Camera>();
    portrait.orthographic = true;
    portrait.orthographicSize = 1.0f;
    portrait.clearFlags = CameraClearFlags::SolidColor;
    portrait.backgroundColor = Color::Hex(0x4DA3FF);
    portrait.targetTexture = std::make_shared<RenderTexture>(64, 128);
    portrait.rect = Rect{0.0f, 0.5f, 1.0f, 0.5f};  // the upper cell of a two-cell atlas
    portrait.SetEnabled(false);
    portrait.Render();
    Image atlas = portrait.targetTexture->ReadPixels();
    ASSERT_EQ(atlas.width(), 64);
    ASSERT_EQ(atlas.height(), 128);
    EXPECT_NE(portrait.targetTexture->colorTexture(), 0u);
    EXPECT_EQ(ColorDistance(atlas.AtBottomUp(32, 96), ToBytes(Color::Hex(0xFF3FA4))), 0);  // quad in the cell
    EXPECT_EQ(ColorDistance(atlas.AtBottomUp(2, 126), ToBytes(Color::Hex(0x4DA3FF))), 0);  // cell background
    EXPECT_EQ(atlas.AtBottomUp(32, 32).a, 0);  // the lower cell is untouched, transparent
    // The disabled portrait camera is not drawn each frame; the screen shows the screen camera's view.
    Image screen = Frame();
    EXPECT_EQ(engine().Service<Renderer>().stats().cameras, 1);
    EXPECT_EQ(ColorDistance(screen.AtBottomUp(5, 5), ToBytes(Color::white)), 0);
    EXPECT_EQ(ColorDistance(screen.AtBottomUp(200, 200), ToBytes(Color::Hex(0xFF3FA4))), 0);
}

TEST_F(RenderDraw, ACoarseFormIsDrawnOnlyWhereTheMeshSpansFewPixels) {
    // A perspective camera looking down +z; the ortho view spans 100 pixels per unit.
    GameObject& go = GameObject::Create("Camera");
    go.transform().SetPosition({0, 0, -10});
    auto& cam = go.AddComponent<Camera>();
    cam.fieldOfView = 60.0f;
    cam.clearFlags = CameraClearFlags::SolidColor;
    MeshPtr fine = MeshBuilder::Sphere(0.5f, 24, 16), coarse = MeshBuilder::Sphere(0.5f, 8, 4);
    MeshRenderer& r = Add(fine, Material::Toon(Color::Hex(0x4DA3FF), 0.0f), {0, 0, 0});
    r.lodMesh = coarse;
    // The sphere's bounds (radius 0.87) at 10 units under a 60-degree view 400 pixels high span
    // about 60 pixels.
    struct Case {
        float below;
        bool orthographic;
        const MeshPtr& drawn;
    };
    const Case cases[] = {
        {0.0f, false, fine},    // no limit: always the full mesh
        {40.0f, false, fine},   // spans more than the limit
        {80.0f, false, coarse}, // spans fewer
        {80.0f, true, fine},    // orthographic, 2 units of half height: about 173 pixels
        {200.0f, true, coarse},
    };
    for (const Case& c : cases) {
        r.lodBelowPixels = c.below;
        cam.orthographic = c.orthographic;
        cam.orthographicSize = 2.0f;
        Frame();
        EXPECT_EQ(engine().Service<Renderer>().stats().triangles, c.drawn->triangleCount())
            << "limit " << c.below << (c.orthographic ? " orthographic" : " perspective");
    }
    // The camera inside the bounds: the full mesh whatever the limit.
    r.lodBelowPixels = 1e6f;
    cam.orthographic = false;
    go.transform().SetPosition({0, 0, -0.6f});
    Frame();
    EXPECT_EQ(engine().Service<Renderer>().stats().triangles, fine->triangleCount());
}

TEST_F(RenderDraw, ACoveredScreenSkipsTheScreenCamerasButNotTheTextureOnes) {
    OrthoCamera();
    Add(MeshBuilder::Quad(1, 1), Material::Unlit(Color::Hex(0xFF3FA4)), {0, 0, 0});
    GameObject& go = GameObject::Create("TextureCamera");
    go.transform().SetPosition({0, 0, -10});
    auto& target = go.AddComponent<Camera>();
    target.orthographic = true;
    target.targetTexture = std::make_shared<RenderTexture>(32, 32);
    Renderer& renderer = engine().Service<Renderer>();
    renderer.AddScreenCover();
    Image covered = Frame();
    EXPECT_EQ(renderer.stats().cameras, 1) << "only the texture's camera";
    EXPECT_EQ(ColorDistance(covered.AtBottomUp(200, 200), ToBytes(Color::Hex(0x000000))), 0) << "a cleared screen";
    renderer.RemoveScreenCover();
    Image shown = Frame();
    EXPECT_EQ(renderer.stats().cameras, 2);
    EXPECT_EQ(ColorDistance(shown.AtBottomUp(200, 200), ToBytes(Color::Hex(0xFF3FA4))), 0);
}

TEST_F(RenderDraw, ACamerasMergedBatchesGoWithIt) {
    auto plain = Material::Toon(Color::Hex(0x4DA3FF), 0.0f);
    MeshPtr sphere = MeshBuilder::Sphere(0.5f, 16, 8);
    for (float x : {-1.0f, 0.0f, 1.0f}) Add(sphere, plain, {x, 0, 0});
    Renderer& renderer = engine().Service<Renderer>();
    Camera* cam = &OrthoCamera();
    Frame();
    EXPECT_EQ(renderer.keptBatches(), 1);
    // The scene's camera replaced (a reload): only the new camera's batch is held.
    Destroy(cam->gameObject());
    Step();
    cam = &OrthoCamera();
    Frame();
    EXPECT_EQ(renderer.stats().batches, 1);
    EXPECT_EQ(renderer.keptBatches(), 1);
}

}  // namespace
}  // namespace eng::test
