// A texture of cached art holds no pixels of its own: it asks the cache for them when it uploads
// (once, at its first draw) and when someone reads them, and what it draws is still the picture.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng {
namespace {

class UiTextureRefetchTest : public test::RenderFixture {};

// 2 x 2 straight RGBA, rows top-down: a red top row over a blue bottom row.
std::shared_ptr<const std::vector<uint8_t>> RedOverBlue() {
    return std::make_shared<const std::vector<uint8_t>>(
        std::vector<uint8_t>{255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255});
}

TEST_F(UiTextureRefetchTest, PixelsAreFetchedToUploadAndToReadAndNotHeldBetween) {
    int fetches = 0;
    std::weak_ptr<const std::vector<uint8_t>> lastGiven;
    auto texture = UiTexture::FromSharedTopDown(2, 2, RedOverBlue(), [&] {
        ++fetches;
        auto p = RedOverBlue();
        lastGiven = p;
        return p;
    });
    EXPECT_FALSE(texture->holdsPixels());

    Screen::SetSize(surfaceWidth(), surfaceHeight());
    GameObject& root = GameObject::Create("Canvas");
    RectTransform::Of(root);
    root.AddComponent<Canvas>();
    RectTransform& rt = RectTransform::Of(GameObject::Create("Picture", &root.transform()));
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    auto& image = rt.gameObject().AddComponent<UiImage>();
    texture->linear = false;
    image.sprite = UiSprite::Whole(texture);

    const Image frame = Frame();
    EXPECT_EQ(fetches, 1) << "the first draw uploads, asking once";
    EXPECT_FALSE(texture->holdsPixels()) << "nothing held once GL has the pixels";
    EXPECT_TRUE(lastGiven.expired());
    // Rows top-down (image order): the picture's top row is red, its bottom row blue.
    EXPECT_LE(test::ColorDistance(frame.At(frame.width() / 2, frame.height() / 4), {255, 0, 0, 255}), 2);
    EXPECT_LE(test::ColorDistance(frame.At(frame.width() / 2, frame.height() * 3 / 4), {0, 0, 255, 255}), 2);

    Step(3);
    EXPECT_EQ(fetches, 1) << "steady frames draw the uploaded texture";
    // Reading asks again and gives GL's bottom-up order.
    const std::vector<uint8_t>& pixels = texture->pixels();
    EXPECT_EQ(fetches, 2);
    ASSERT_EQ(pixels.size(), 16u);
    EXPECT_EQ(pixels[2], 255);  // first row bottom-up: blue
    EXPECT_EQ(pixels[0], 0);

    // Pixels the cache can no longer give read as transparent, never as garbage.
    auto gone = UiTexture::FromSharedTopDown(2, 2, RedOverBlue(), [] { return std::shared_ptr<const std::vector<uint8_t>>(); });
    EXPECT_EQ(gone->pixels(), std::vector<uint8_t>(16, 0));
}

TEST_F(UiTextureRefetchTest, ASourcedTextureHoldsItsPixelsOnlyToUploadOrWhileRead) {
    int asked = 0;
    // One 8-bit channel, bottom-up as FromPixels takes it: a dark bottom row under a bright top.
    auto texture = UiTexture::FromSource(2, 2, UiTexture::Format::R8, [&] {
        ++asked;
        return std::vector<uint8_t>{10, 10, 240, 240};
    });
    EXPECT_FALSE(texture->holdsPixels());
    ASSERT_NE(texture->Bind(), 0u);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(texture->holdsPixels()) << "nothing held once GL has the pixels";
    EXPECT_EQ(texture->pixels(), (std::vector<uint8_t>{10, 10, 240, 240}));
    EXPECT_EQ(asked, 2);
    // Pixels given at the start are the first upload's: the source is asked only after.
    asked = 0;
    auto started = UiTexture::FromSource(2, 2, UiTexture::Format::R8, [&] {
        ++asked;
        return std::vector<uint8_t>{10, 10, 240, 240};
    }, {10, 10, 240, 240});
    EXPECT_TRUE(started->holdsPixels());
    ASSERT_NE(started->Bind(), 0u);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(started->holdsPixels());
    // A source that gives the wrong size reads as blank.
    auto broken = UiTexture::FromSource(2, 2, UiTexture::Format::R8, [] { return std::vector<uint8_t>{1}; });
    EXPECT_EQ(broken->pixels(), std::vector<uint8_t>(4, 0));
}

}  // namespace
}  // namespace eng
