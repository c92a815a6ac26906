// The demo scene renders headless to a PNG in which the figure shows where the camera says it is,
// in its own colour, against a differently coloured background.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/RenderFixture.h"
#include "tools/demo/DemoScene.h"

namespace eng::test {
namespace {

class RenderDemo : public RenderFixture {
protected:
    int surfaceWidth() const override { return 1080; }
    int surfaceHeight() const override { return 1920; }
};

TEST_F(RenderDemo, FigureIsDrawnAtItsScreenPointInItsColour) {
    LogCapture log;
    demo::DemoScene scene = demo::BuildDemoScene();
    Step(5);
    const std::string path = TempPath("demo.png");
    bool written = false;
    engine().Service<Presenter>().CaptureToFile(path, 1, [&](bool ok) { written = ok; });
    Step(1);
    ASSERT_TRUE(written);
    std::optional<Image> png = Image::LoadPng(path);
    ASSERT_TRUE(png);
    ASSERT_EQ(png->width(), 1080);
    ASSERT_EQ(png->height(), 1920);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The body's centre, as the camera projects it (screen points count from the bottom).
    const glm::vec3 centre = scene.camera->WorldToScreenPoint(scene.body->position());
    ASSERT_GT(centre.z, 0.0f);
    const int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
    ASSERT_TRUE(cx > 0 && cx < 1080 && cy > 0 && cy < 1920);
    const glm::u8vec4 body = png->AtBottomUp(cx, cy);
    // Toon shading keeps the tint's hue: between its shade and its lit tone.
    const glm::u8vec4 tint = ToBytes(scene.bodyColor);
    EXPECT_LE(ColorDistance(body, tint), 60) << int(body.r) << "," << int(body.g) << "," << int(body.b);
    EXPECT_GT(body.b, body.g);  // the purple shirt, not grass or sky
    EXPECT_GT(body.r, body.g);

    // Around the figure (beyond its arms, and above its head) the stage and sky are other colours.
    const float w = 1080.0f;
    for (glm::ivec2 p : {glm::ivec2(int(w * 0.04f), cy), glm::ivec2(int(w * 0.96f), cy), glm::ivec2(cx, 1900)}) {
        const glm::u8vec4 around = png->AtBottomUp(p.x, p.y);
        EXPECT_GT(ColorDistance(around, body), 60) << p.x << "," << p.y;
        EXPECT_GT(int(around.r) + around.g + around.b, 150);  // bright, not a black frame
    }
    // No pure black anywhere (the darkest tone is the navy outline).
    int black = 0;
    for (size_t i = 0; i < png->data().size(); i += 4)
        if (png->data()[i] == 0 && png->data()[i + 1] == 0 && png->data()[i + 2] == 0) ++black;
    EXPECT_EQ(black, 0);
    EXPECT_EQ(engine().Service<Renderer>().stats().meshesDrawn + engine().Service<Renderer>().stats().meshesCulled,
              scene.meshCount);
}

TEST_F(RenderDemo, ExtraMeshesFillTheSceneToTheAskedCount) {
    demo::DemoScene scene = demo::BuildDemoScene(100);
    EXPECT_EQ(scene.meshCount, 100);
    Step(1);
    const RenderStats& s = engine().Service<Renderer>().stats();
    EXPECT_EQ(s.meshesDrawn + s.meshesCulled, 100);
    // Meshes of one look share a draw (and one outline draw), so draws stay well below meshes.
    EXPECT_GT(s.batchedMeshes, s.meshesDrawn / 2);
    EXPECT_LT(s.drawCalls, s.meshesDrawn / 2);
}

}  // namespace
}  // namespace eng::test
