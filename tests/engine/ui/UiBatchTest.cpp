// The UI's draw batches: pictures, text and plain colour share one draw while neither the picture
// texture nor the font texture changes; plain colour never samples a texture.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTexture.h"

namespace eng {
namespace {

struct UiBatchTest : ::testing::Test {
    std::shared_ptr<UiTexture> picture = UiTexture::FromPixels(2, 2, UiTexture::Format::RGBA8, std::vector<uint8_t>(16, 255));
    std::shared_ptr<UiTexture> other = UiTexture::FromPixels(2, 2, UiTexture::Format::RGBA8, std::vector<uint8_t>(16, 9));
    std::shared_ptr<UiTexture> font = UiTexture::FromPixels(2, 2, UiTexture::Format::R8, std::vector<uint8_t>(4, 128));
    std::shared_ptr<UiTexture> font2 = UiTexture::FromPixels(2, 2, UiTexture::Format::R8, std::vector<uint8_t>(4, 128));
    UiMesh mesh;

    void Quad(UiTexture* t, float mode) {
        const UiVertex v{{0, 0}, {0, 0}, 0xFFFFFFFFu, 0u, 0.0f, mode};
        mesh.AddQuad(t, v, v, v, v);
    }
};

TEST_F(UiBatchTest, PicturesTextAndPlainColourShareADrawUntilATextureChanges) {
    Quad(picture.get(), 0);  // a panel
    Quad(font.get(), 1);     // its label
    Quad(nullptr, 0);        // a plain bar
    Quad(picture.get(), 0);  // another piece of the same picture
    Quad(font.get(), 1);
    ASSERT_EQ(mesh.batches.size(), 1u);
    EXPECT_EQ(mesh.batches[0].texture, picture.get());
    EXPECT_EQ(mesh.batches[0].font, font.get());
    EXPECT_EQ(mesh.batches[0].indexCount, 5u * 6u);

    Quad(other.get(), 0);  // a second picture texture: a new draw
    Quad(font2.get(), 1);  // a second font fits the new draw's empty font slot
    Quad(font.get(), 1);   // back to the first font: a new draw again
    ASSERT_EQ(mesh.batches.size(), 3u);
    EXPECT_EQ(mesh.batches[1].texture, other.get());
    EXPECT_EQ(mesh.batches[1].font, font2.get());
    EXPECT_EQ(mesh.batches[2].texture, nullptr);
    EXPECT_EQ(mesh.batches[2].font, font.get());
    EXPECT_EQ(mesh.batches[2].firstIndex, 7u * 6u);
}

TEST_F(UiBatchTest, OnlyPlainColourVerticesAreMarkedPlain) {
    Quad(picture.get(), 0);
    Quad(nullptr, 0);
    Quad(font.get(), 1.5f);
    // A fan added by hand after Begin, as a radial fill does.
    const uint32_t centre = mesh.Begin(nullptr);
    for (int i = 0; i < 3; ++i) mesh.vertices.push_back(UiVertex{{0, 0}, {0, 0}, 0u, 0u, 0.0f, 0.0f});
    mesh.AddTriangle(centre, centre + 1, centre + 2);
    Quad(picture.get(), 0);
    ASSERT_EQ(mesh.vertices.size(), 4u * 4u + 3u);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const float expected = (i >= 4 && i < 8) || (i >= 12 && i < 15) ? -1.0f : i >= 8 && i < 12 ? 1.5f : 0.0f;
        EXPECT_EQ(mesh.vertices[i].mode, expected) << i;
    }
    mesh.Clear();
    Quad(picture.get(), 0);
    EXPECT_EQ(mesh.vertices[0].mode, 0.0f);
}

}  // namespace
}  // namespace eng
