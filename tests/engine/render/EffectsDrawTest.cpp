// On a headless GL surface: partial texture uploads checked on the GPU, and the effects pass
// drawing sprites, lines, particles (one draw per system) and blob shadows.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/EffectsRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

// The GPU copy of a texture, read back through a framebuffer, rows bottom-up.
std::vector<uint8_t> ReadTexture(GLuint tex, int w, int h) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return px;
}

// Paints the GPU copy with one colour, behind the CPU copy's back.
void PaintOnGpu(GLuint tex, glm::vec4 c) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, 4096, 4096);
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
}

class EffectsDraw : public RenderFixture {
protected:
    int surfaceWidth() const override { return 400; }
    int surfaceHeight() const override { return 400; }
    // Orthographic, 100 pixels per unit, looking along +Z from z = -10, white background.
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
};

TEST_F(EffectsDraw, PartialUploadSendsOnlyTheChangedRows) {
    constexpr int W = 450, H = 800;  // the paint canvas's size
    const glm::vec4 A = Color::Hex(0xFF0000), B = Color::Hex(0x00FF00), C = Color::Hex(0x0000FF);
    Texture tex(W, H, A);
    tex.Apply();
    const GLuint name = tex.Upload();
    ASSERT_NE(name, 0u);
    EXPECT_EQ(tex.lastUploadRows(), H);
    PaintOnGpu(name, B);
    // Two rows change on the CPU (a brush stamp two pixels tall).
    tex.Fill(0, 300, W, 2, C);
    tex.Apply();
    EXPECT_EQ(tex.Upload(), name);
    EXPECT_EQ(tex.lastUploadRows(), 2);
    const std::vector<uint8_t> px = ReadTexture(name, W, H);
    int wrongRows = 0;
    for (int y = 0; y < H; ++y) {
        const glm::u8vec4 want = ToBytes(y == 300 || y == 301 ? C : B);
        for (int x = 0; x < W; x += 7) {
            const uint8_t* p = &px[(static_cast<size_t>(y) * W + x) * 4];
            if (ColorDistance({p[0], p[1], p[2], 255}, want) > 1) {
                ++wrongRows;
                ADD_FAILURE() << "row " << y << " column " << x << " holds " << int(p[0]) << "," << int(p[1])
                              << "," << int(p[2]);
                break;
            }
        }
        if (wrongRows > 5) break;
    }
    EXPECT_EQ(wrongRows, 0);
}

TEST_F(EffectsDraw, ChangesFarApartSendOnlyTheirOwnRows) {
    constexpr int W = 450, H = 800;
    const glm::vec4 A = Color::Hex(0xFF0000), B = Color::Hex(0x00FF00), C = Color::Hex(0x0000FF);
    Texture tex(W, H, A);
    tex.Apply();
    const GLuint name = tex.Upload();
    PaintOnGpu(name, B);
    // Two swimmers' brush stamps at opposite ends of the wall.
    tex.Fill(0, 40, W, 20, C);
    tex.Fill(0, 700, W, 20, C);
    tex.Apply();
    tex.Upload();
    EXPECT_EQ(tex.lastUploadRows(), 40);
    const std::vector<uint8_t> px = ReadTexture(name, W, H);
    for (int y : {39, 40, 59, 60, 400, 699, 700, 719, 720}) {
        const bool stamped = (y >= 40 && y < 60) || (y >= 700 && y < 720);
        const uint8_t* p = &px[(static_cast<size_t>(y) * W + 10) * 4];
        EXPECT_LE(ColorDistance({p[0], p[1], p[2], 255}, ToBytes(stamped ? C : B)), 1) << "row " << y;
    }
}

TEST_F(EffectsDraw, SpritesAndLinesLandWhereTheyShould) {
    OrthoCamera();
    // A red sprite square on the left, a blue line across the top.
    GameObject& s = GameObject::Create("Sprite");
    s.transform().SetPosition({-1.0f, -0.5f, 0.0f});
    s.AddComponent<SpriteRenderer>(nullptr, glm::vec2(0.6f)).color = Color::Hex(0xFF0000);
    auto& line = GameObject::Create("Line").AddComponent<LineRenderer>();
    line.SetPositions({{-1.5f, 1.2f, 0}, {1.5f, 1.2f, 0}});
    line.width = 0.2f;
    line.color = Color::Hex(0x0000FF);
    Image img = Frame();
    EXPECT_LE(ColorDistance(img.AtBottomUp(100, 150), {255, 0, 0, 255}), 2);      // sprite centre
    EXPECT_LE(ColorDistance(img.AtBottomUp(100, 200), {255, 255, 255, 255}), 2);  // above the sprite
    EXPECT_LE(ColorDistance(img.AtBottomUp(200, 320), {0, 0, 255, 255}), 2);      // the line
    EXPECT_LE(ColorDistance(img.AtBottomUp(200, 335), {255, 255, 255, 255}), 2);  // past its half width
    // Round caps reach past the ends by half the width.
    EXPECT_LE(ColorDistance(img.AtBottomUp(200 - 155, 320), {0, 0, 255, 255}), 2);
    EXPECT_LE(ColorDistance(img.AtBottomUp(200 - 165, 320), {255, 255, 255, 255}), 2);
    EXPECT_EQ(engine().Service<EffectsRenderer>().lastDrawCalls(), 2);
}

TEST_F(EffectsDraw, BlobShadowDarkensTheGroundLessAsItsObjectRises) {
    // Looking straight down at a white ground.
    GameObject& camGo = GameObject::Create("Camera");
    camGo.transform().SetPosition({0, 10, 0});
    camGo.transform().SetEulerAngles({90, 0, 0});
    auto& cam = camGo.AddComponent<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 2.0f;
    GameObject& ground = GameObject::Create("Ground");
    ground.AddComponent<MeshRenderer>(MeshBuilder::Plane(10, 10), Material::Unlit(Color::white));
    GameObject& ball = GameObject::Create("Ball");
    auto& shadow = ball.AddComponent<BlobShadow>();
    shadow.radius = 1.0f;
    auto centre = [&] {
        Image img = Frame();
        return img.AtBottomUp(200, 200);
    };
    ball.transform().SetPosition({0, 0.0f, 0});
    const glm::u8vec4 low = centre();
    ball.transform().SetPosition({0, 2.5f, 0});
    const glm::u8vec4 high = centre();
    ball.transform().SetPosition({0, 6.0f, 0});
    const glm::u8vec4 gone = centre();
    // 40 % deep navy on white at the ground, half that halfway up, nothing at 5 units and above.
    EXPECT_NEAR(low.r, 255 - 0.4 * (255 - 27), 6);
    EXPECT_LT(low.b, high.b);
    EXPECT_NEAR(high.r, 255 - 0.2 * (255 - 27), 6);
    EXPECT_LE(ColorDistance(gone, {255, 255, 255, 255}), 1);
    EXPECT_GT(low.b, low.r);  // navy, not grey
}

TEST_F(EffectsDraw, EachParticleSystemIsOneDraw) {
    OrthoCamera();
    ParticleSystem& a = GameObject::Create("Confetti").AddComponent<ParticleSystem>();
    ParticlePresets::Confetti(a, 150);
    ParticleSystem& b = GameObject::Create("Sparkles").AddComponent<ParticleSystem>();
    ParticlePresets::Sparkles(b, 40);
    b.transform().SetPosition({0.5f, 0, 0});
    Step();
    Image img = Frame();
    auto& fx = engine().Service<EffectsRenderer>();
    EXPECT_EQ(fx.lastDrawCalls(), 2);
    EXPECT_EQ(fx.lastTriangles(), 2 * (a.particleCount() + b.particleCount()));
    // Something coloured landed near the emitters.
    int coloured = 0;
    for (int y = 150; y < 300; y += 2)
        for (int x = 120; x < 330; x += 2)
            coloured += ColorDistance(img.AtBottomUp(x, y), {255, 255, 255, 255}) > 30;
    EXPECT_GT(coloured, 50);
}

// The 3D pass is multisampled (4x) where the context allows it; captures read the resolved frame.
class Multisampling : public RenderFixture {
protected:
    static void SetUpTestSuite() {
        window_.reset();
        WindowOptions o;
        o.headless = true;
        o.width = 200;
        o.height = 200;
        o.msaaSamples = 4;
        window_ = Window::Open(o);
    }
    int surfaceWidth() const override { return 200; }
    int surfaceHeight() const override { return 200; }
    void SetUp() override {
        if (!window_ || window_->samples() < 2) GTEST_SKIP() << "no multisampled context here";
        RenderFixture::SetUp();
    }
};

TEST_F(Multisampling, EdgesOfATiltedQuadAreBlended) {
    GameObject& go = GameObject::Create("Camera");
    go.transform().SetPosition({0, 0, -10});
    auto& cam = go.AddComponent<Camera>();
    cam.orthographic = true;
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color::white;
    GameObject& quad = GameObject::Create("Quad");
    quad.transform().SetEulerAngles({0, 0, 17});
    quad.AddComponent<MeshRenderer>(MeshBuilder::Quad(5, 5), Material::Unlit(Color::outline));
    Image img = Frame();
    int blended = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const int r = img.AtBottomUp(x, y).r;
            blended += r > 40 && r < 230;  // neither navy nor white: a resolved edge sample mix
        }
    EXPECT_GT(blended, 200);  // the four slanted edges, about one blended pixel per row each
}

}  // namespace
}  // namespace eng::test
