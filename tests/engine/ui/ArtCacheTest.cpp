// Drawn art kept by recipe: painted once per key, shared after, served from the disk cache by a
// later run (and redrawn when the file there is damaged), drawing into a shared picture copies it;
// a picture on the disk is read only when its pixels are; a recorded build is read ahead.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ui/art/ArtCache.h"
#include "engine/ui/art/Painter.h"

namespace eng::art {
namespace {

namespace fs = std::filesystem;

class ArtCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) / ("art_cache_" + std::to_string(getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        saved_ = ArtCache::diskDir();
        ArtCache::SetDiskDir(dir_.string());
        ArtCache::Clear();
    }
    void TearDown() override {
        ArtCache::Clear();
        ArtCache::SetDiskDir(saved_);
        fs::remove_all(dir_);
    }
    // A recipe whose drawing is counted.
    ArtImage Get(const std::string& key, int* draws, std::vector<float>* notes = nullptr) {
        return ArtCache::Get(
            key,
            [draws](std::vector<float>& n) {
                ++*draws;
                ArtImage img(24, 16);
                Painter p(img);
                p.Fill(Shape::RoundedRect(Box{{2, 2}, {22, 14}}, 4), color::Hex(0x3DDC84));
                n = {1.5f, 2.5f};
                return img;
            },
            notes);
    }
    fs::path dir_;
    std::string saved_;
};

TEST_F(ArtCacheTest, EachRecipeIsDrawnOnceAndItsPixelsAreShared) {
    int draws = 0;
    const ArtImage a = Get("Pill|1", &draws);
    const ArtImage b = Get("Pill|1", &draws);
    const ArtImage c = Get("Pill|2", &draws);
    EXPECT_EQ(draws, 2);
    ASSERT_TRUE(a.packed());
    EXPECT_EQ(a.packed(), b.packed());  // one copy of the pixels
    EXPECT_NE(a.packed(), c.packed());
    EXPECT_EQ(ArtCache::stats().shared, 1);
    // The shared picture reads as what was drawn.
    EXPECT_NEAR(a.At(12, 8).g, 0xDC / 255.0f, 1.0f / 255.0f);
    EXPECT_EQ(a.At(0, 0).a, 0.0f);
}

TEST_F(ArtCacheTest, ALaterRunReadsTheDiskCacheAndADamagedFileIsDrawnAgain) {
    int draws = 0;
    std::vector<float> notes;
    const std::vector<uint8_t> drawn = Get("Panel|1", &draws, &notes).ToRgba8();
    ArtCache::Clear();  // as a new run of the same build
    std::vector<float> readNotes;
    const ArtImage read = Get("Panel|1", &draws, &readNotes);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(ArtCache::stats().fromDisk, 1);
    EXPECT_EQ(read.ToRgba8(), drawn);
    EXPECT_EQ(readNotes, notes);

    for (const auto& f : fs::directory_iterator(dir_)) {  // cut every file short
        const auto size = fs::file_size(f.path());
        fs::resize_file(f.path(), size / 2);
    }
    ArtCache::Clear();
    EXPECT_EQ(Get("Panel|1", &draws).ToRgba8(), drawn);
    EXPECT_EQ(draws, 2);
}

TEST_F(ArtCacheTest, DrawingIntoASharedPictureLeavesTheCachedOneAlone) {
    int draws = 0;
    ArtImage mine = Get("Chip|1", &draws);
    const auto shared = mine.packed();
    Painter(mine).Fill(Shape::Circle({12, 8}, 3), color::Hex(0xFF3FA4));
    EXPECT_FALSE(mine.packed());
    const ArtImage again = Get("Chip|1", &draws);
    EXPECT_EQ(again.packed(), shared);
    EXPECT_NEAR(again.At(12, 8).g, 0xDC / 255.0f, 1.0f / 255.0f);
    EXPECT_NEAR(mine.At(12, 8).r, 1.0f, 0.01f);
    // Bottom-up rows for textures are the top-down rows reversed.
    const auto topDown = again.ToRgba8(false), bottomUp = again.ToRgba8(true);
    const size_t row = size_t(again.width()) * 4;
    EXPECT_TRUE(std::equal(topDown.begin(), topDown.begin() + long(row), bottomUp.end() - long(row)));
}

// Big blank pictures: four of them pass the cache's reuse budget.
ArtImage BigDrawn(int* draws) {
    ++*draws;
    return ArtImage(1400, 1200);
}

TEST_F(ArtCacheTest, PicturesNobodyHoldsAreReleasedAndReadBackWithoutDrawing) {
    int draws = 0;
    auto get = [&](const std::string& key) { return ArtCache::Get(key, [&] { return BigDrawn(&draws); }); };
    const ArtImage held = get("Big|held");
    const std::string heldKey = ArtCache::KeyOf(held);
    EXPECT_EQ(heldKey, "Big|held");
    get("Big|dropped");  // nobody keeps it
    for (int i = 0; i < 6; ++i) get("Big|" + std::to_string(i));
    EXPECT_EQ(draws, 8);
    EXPECT_LE(ArtCache::heldBytes(), size_t(24) << 20);  // the cache keeps only its budget

    // The held picture is still shared; the dropped one comes back from the disk, not drawn again,
    // and only once its pixels are read.
    EXPECT_EQ(get("Big|held").packed(), held.packed());
    const int fromDisk = ArtCache::stats().fromDisk;
    const ArtImage back = get("Big|dropped");
    EXPECT_EQ(draws, 8);
    EXPECT_EQ(back.width(), 1400);
    EXPECT_EQ(ArtCache::KeyOf(back), "Big|dropped");
    EXPECT_EQ(ArtCache::stats().fromDisk, fromDisk) << "pixels read before anything read them";
    const auto pixels = ArtCache::Pixels("Big|dropped");
    EXPECT_EQ(ArtCache::stats().fromDisk, fromDisk + 1);
    EXPECT_EQ(back.packed(), pixels);
    EXPECT_EQ(ArtCache::Pixels("Big|never"), nullptr);
    EXPECT_TRUE(ArtCache::KeyOf(ArtImage(2, 2)).empty());
}

TEST_F(ArtCacheTest, APictureOnTheDiskIsKnownByItsSizeAndReadWhenItsPixelsAre) {
    int draws = 0;
    std::vector<float> notes;
    const std::vector<uint8_t> drawn = Get("Tab|1", &draws, &notes).ToRgba8();
    ArtCache::Clear();  // a later run
    std::vector<float> readNotes;
    const ArtImage later = Get("Tab|1", &draws, &readNotes);
    EXPECT_TRUE(later.deferred());
    EXPECT_EQ(later.width(), 24);
    EXPECT_EQ(readNotes, notes);
    EXPECT_EQ(ArtCache::heldBytes(), 0u) << "no pixels read for a picture nobody read";
    const ArtImage copy = later;  // copies fetch the one shared copy
    EXPECT_EQ(later.ToRgba8(), drawn);
    EXPECT_EQ(copy.packed(), later.packed());
    EXPECT_EQ(draws, 1);

    // Its file gone before its pixels were read: transparent, and the next request draws it again.
    ArtCache::Clear();
    const ArtImage orphan = Get("Tab|1", &draws);
    fs::remove_all(dir_);
    EXPECT_EQ(orphan.At(12, 8).a, 0.0f);
    EXPECT_EQ(Get("Tab|1", &draws).ToRgba8(), drawn);
    EXPECT_EQ(draws, 2);
}

TEST_F(ArtCacheTest, ARecordedBuildIsReadAheadWithItsShownPicturesPixels) {
    int draws = 0;
    ArtCache::BeginRecording("Menu");
    Get("Card|1", &draws);
    Get("Card|2", &draws);  // built, never shown
    Get("Card|1", &draws);
    ASSERT_TRUE(ArtCache::Pixels("Card|1"));  // its texture's upload
    ArtCache::EndRecording();
    ArtCache::Get("Outside|1", [] { return ArtImage(8, 8); });  // after the recording: not on the list

    ArtCache::Clear();  // the next run, readying the menu
    ArtCache::Prefetch ahead("Menu");
    EXPECT_EQ(ahead.size(), 2u);
    while (!ahead.Step(0.0)) {
    }
    EXPECT_EQ(ahead.bytes(), size_t(24) * 16 * 4) << "only the shown picture's pixels";
    const int reads = ArtCache::stats().fromDisk;
    EXPECT_EQ(Get("Card|1", &draws).packed(), ArtCache::Pixels("Card|1"));
    EXPECT_TRUE(Get("Card|2", &draws).deferred());
    EXPECT_EQ(ArtCache::stats().fromDisk, reads) << "the build read the disk again";
    EXPECT_EQ(draws, 2);

    // A build that shows nothing (headless) keeps the shown mark; a changed build changes the list.
    ArtCache::BeginRecording("Menu");
    Get("Card|1", &draws);
    Get("Card|3", &draws);
    ArtCache::EndRecording();
    ArtCache::Clear();
    ArtCache::Prefetch again("Menu");
    while (!again.Step(1.0)) {
    }
    EXPECT_EQ(again.size(), 2u);
    EXPECT_EQ(again.bytes(), size_t(24) * 16 * 4);
    EXPECT_EQ(ArtCache::Prefetch("Nothing").size(), 0u);
}

TEST_F(ArtCacheTest, WithoutADiskCachePicturesAreKeptForTheRun) {
    ArtCache::SetDiskDir("");
    int draws = 0;
    for (int i = 0; i < 6; ++i) ArtCache::Get("Big|" + std::to_string(i), [&] { return BigDrawn(&draws); });
    ArtCache::Get("Big|0", [&] { return BigDrawn(&draws); });
    EXPECT_EQ(draws, 6);
    EXPECT_EQ(ArtCache::heldBytes(), size_t(6) * 1400 * 1200 * 4);
}

TEST_F(ArtCacheTest, BlobsAreKeptOnDiskAndInMemoryOnlyWhileHeld) {
    int made = 0;
    auto make = [&] {
        ++made;
        return std::vector<uint8_t>{1, 2, 3, 4, 5};
    };
    auto first = ArtCache::Blob("font|abc", make);
    EXPECT_EQ(ArtCache::Blob("font|abc", make), first);
    EXPECT_EQ(ArtCache::heldBytes(), 0u) << "the caller holds the bytes, the cache need not";
    first.reset();
    EXPECT_EQ(*ArtCache::Blob("font|abc", make), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
    ArtCache::Clear();
    EXPECT_EQ(*ArtCache::Blob("font|abc", make), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace eng::art
