// Sprites of cached art: one texture per picture, kept a while after its last element goes so the
// next load of a scene finds it again, within a budget.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Window.h"
#include "engine/ui/UiTexture.h"
#include "engine/ui/art/ArtCache.h"
#include "game/ui/art/ArtSprites.h"

namespace game::ui {
namespace {

namespace fs = std::filesystem;
using eng::art::ArtCache;
using eng::art::ArtImage;

class ArtSpritesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Kept textures count what they hold once uploaded: a small offscreen surface to upload to.
        eng::WindowOptions o;
        o.headless = true;
        o.width = o.height = 64;
        o.msaaSamples = 0;
        std::string error;
        window_ = eng::Window::Open(o, &error);
        ASSERT_TRUE(window_) << error;
    }
    static void TearDownTestSuite() { window_.reset(); }
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("pg-art-sprites-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(dir_);
        saved_ = ArtCache::diskDir();
        ArtCache::SetDiskDir(dir_.string());
    }
    void TearDown() override {
        ArtCache::Clear();
        ArtCache::SetDiskDir(saved_);
        fs::remove_all(dir_);
    }
    // A picture of `side` x `side` pixels under its own recipe.
    static ArtImage Picture(const std::string& key, int side) {
        return ArtCache::Get(key, [&] { return ArtImage(side, side); });
    }
    // A sprite of the picture, its texture uploaded as a first draw would.
    static std::shared_ptr<eng::UiSprite> Shown(const ArtImage& image) {
        auto sprite = ArtSprites::Sprite(image);
        EXPECT_NE(sprite->texture->Bind(), 0u);
        return sprite;
    }
    static inline std::unique_ptr<eng::Window> window_;
    fs::path dir_;
    std::string saved_;
};

TEST_F(ArtSpritesTest, APicturesTextureOutlivesItsSpritesWithinTheBudget) {
    std::weak_ptr<eng::UiTexture> first;
    {
        auto sprite = Shown(Picture("Kept|a", 64));
        first = sprite->texture;
        EXPECT_EQ(ArtSprites::Sprite(Picture("Kept|a", 64))->texture, sprite->texture) << "one texture per picture";
    }
    // The scene that showed it is gone; loaded again, it finds the same texture.
    ASSERT_FALSE(first.expired());
    EXPECT_EQ(ArtSprites::Sprite(Picture("Kept|a", 64))->texture, first.lock());

    // Pictures asked for but never shown hold nothing and keep it alive; so do pictures on screen.
    for (int i = 0; i < 3; ++i) ArtSprites::Sprite(ArtCache::Get("Unshown|" + std::to_string(i), [] { return ArtImage(1024, 1024); }));
    std::vector<std::shared_ptr<eng::UiSprite>> onScreen;
    for (int i = 0; i < 3; ++i) onScreen.push_back(Shown(Picture("Shown|" + std::to_string(i), 512)));
    EXPECT_FALSE(first.expired());
    // Shown and gone again (1 MB each), they pass the idle budget (2 MB): the least recently asked
    // for go first.
    const std::weak_ptr<eng::UiTexture> latest = onScreen.back()->texture;
    onScreen.clear();
    Shown(Picture("Kept|b", 64));
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(latest.expired()) << "the latest idle picture within the budget";
    EXPECT_EQ(ArtSprites::Sprite(Picture("Kept|a", 64))->texture->width(), 64);
}

}  // namespace
}  // namespace game::ui
