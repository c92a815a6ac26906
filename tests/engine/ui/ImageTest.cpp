// Images: fill amounts (horizontal, vertical, radial), native size and nine-slice borders.
#include <gtest/gtest.h>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

namespace eng {
namespace {

struct ImageTest : test::UiFixture {
    UiImage& image = Element("bar", {400, 200}).gameObject().AddComponent<UiImage>();
    const UiMesh& Draw() {
        world.Step();
        return world.engine().Service<UiSystem>().lastMesh();
    }
};

TEST_F(ImageTest, FillAmountsCoverTheirShareOfTheRectangle) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        float share;  // of the 400 x 200 rectangle
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, 0.25f}, {FillMethod::Horizontal, 1, 0.6f, 0.6f},
        {FillMethod::Vertical, 0, 0.5f, 0.5f},     {FillMethod::Radial360, 0, 0.125f, 0.125f},
        {FillMethod::Radial360, 2, 0.5f, 0.5f},    {FillMethod::Radial360, 0, 0.75f, 0.75f},
        {FillMethod::Radial360, 0, 1.0f, 1.0f},    {FillMethod::Horizontal, 0, 1.7f, 1.0f},  // clamped
        {FillMethod::Radial360, 0, 0.0f, 0.0f},    {FillMethod::Vertical, 0, -1.0f, 0.0f},
    };
    image.type = ImageType::Filled;
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        EXPECT_NEAR(Draw().CoveredArea(), 400 * 200 * c.share, 1.0f) << int(c.method) << " " << c.amount;
    }
}

TEST_F(ImageTest, FillsStartFromTheirOrigin) {
    image.type = ImageType::Filled;
    image.fillAmount = 0.25f;
    image.fillOrigin = 1;  // from the right: x from 440 + 100 to 740 on a 1080-wide screen
    float minX = 1e9f, maxX = -1e9f;
    for (const UiVertex& v : Draw().vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    EXPECT_NEAR(minX, 640, 1e-3f);
    EXPECT_NEAR(maxX, 740, 1e-3f);
    // Radial from the bottom, clockwise: a quarter covers the bottom-left quadrant, left of the centre.
    image.fillMethod = FillMethod::Radial360;
    image.fillOrigin = 0;
    for (const UiVertex& v : Draw().vertices) {
        EXPECT_LE(v.position.x, 540 + 1e-3f);
        EXPECT_LE(v.position.y, 960 + 1e-3f);
    }
}

TEST_F(ImageTest, NativeSizeAndNineSliceBordersKeepTheSpritesPixels) {
    auto tex = UiTexture::FromPixels(96, 64, UiTexture::Format::RGBA8, {});
    image.sprite = UiSprite::Whole(tex, {32, 32, 32, 32});
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform().size(), glm::vec2(96, 64));
    image.rectTransform().SetSize({600, 300});
    image.type = ImageType::Sliced;
    const UiMesh& mesh = Draw();
    ASSERT_EQ(mesh.vertices.size(), 9u * 4u);
    // The bottom-left corner quad stays 32 x 32 units and maps to the sprite's 32-pixel corner.
    const UiVertex& bl = mesh.vertices[0];
    const UiVertex& tr = mesh.vertices[2];
    EXPECT_NEAR(tr.position.x - bl.position.x, 32, 1e-3f);
    EXPECT_NEAR(tr.position.y - bl.position.y, 32, 1e-3f);
    EXPECT_NEAR(tr.uv.x, 32.0f / 96.0f, 1e-5f);
    EXPECT_NEAR(tr.uv.y, 32.0f / 64.0f, 1e-5f);
    // Smaller than its borders, the corners shrink together and still cover the rectangle.
    image.rectTransform().SetSize({40, 40});
    EXPECT_NEAR(Draw().CoveredArea(), 40 * 40, 0.5f);
}

}  // namespace
}  // namespace eng
