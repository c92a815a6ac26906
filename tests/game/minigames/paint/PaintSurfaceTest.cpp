// The paint canvas's pixels: clipped stamps that never wrap, the alpha cut, icon colours, the
// sampled count's rules, and the kept count matching a fresh scan after any stamps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/vec3.hpp>

#include "game/minigames/paint/PaintPictures.h"
#include "game/minigames/paint/PaintSurface.h"

namespace {

using game::PaintSurface;
using game::StampPicture;

const std::array<glm::vec4, 4> kColors = {
    glm::vec4(0.54f, 0.31f, 1.0f, 1.0f), glm::vec4(1.0f, 0.62f, 0.11f, 1.0f),
    glm::vec4(0.12f, 0.71f, 0.66f, 1.0f), glm::vec4(1.0f, 0.36f, 0.56f, 1.0f)};

StampPicture Solid(int w, int h, float alpha = 1.0f) {
    StampPicture p;
    p.width = w;
    p.height = h;
    p.pixels.assign(size_t(w) * size_t(h), glm::vec4(1.0f, 1.0f, 1.0f, alpha));
    return p;
}

// Where a stamp lands, worked out pixel by pixel in canvas coordinates: a picture pixel lands at
// (cx - w/2 + j, cy - h/2 + i) when that lies on the canvas, and nowhere otherwise.
std::vector<bool> Expected(int W, int H, const StampPicture& p, glm::vec2 uv) {
    std::vector<bool> out(size_t(W) * size_t(H), false);
    const int cx = static_cast<int>(uv.x * W), cy = static_cast<int>(uv.y * H);
    for (int i = 0; i < p.height; ++i)
        for (int j = 0; j < p.width; ++j) {
            const int x = cx - p.width / 2 + j, y = cy - p.height / 2 + i;
            if (x >= 0 && x < W && y >= 0 && y < H && p.pixels[size_t(i * p.width + j)].a > 0.9f)
                out[size_t(y * W + x)] = true;
        }
    return out;
}

struct EdgeCase {
    const char* name;
    glm::vec2 uv;
    int w, h;
};

TEST(PaintSurface, StampsAreClippedAtEveryEdgeAndNeverWrapToAnotherRow) {
    const EdgeCase cases[] = {
        {"left edge", {0.0f, 0.5f}, 7, 5},
        {"right edge", {0.99f, 0.5f}, 7, 5},
        {"bottom-left corner", {0.0f, 0.0f}, 9, 9},
        {"top-right corner", {0.999f, 0.999f}, 9, 9},
        {"top edge", {0.5f, 1.0f}, 5, 7},
        {"wider than the canvas", {0.5f, 0.5f}, 31, 3},
        {"centre", {0.5f, 0.5f}, 5, 5},
        {"even size at the left", {0.05f, 0.3f}, 6, 4},
    };
    const int W = 20, H = 12;
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        PaintSurface s(W, H, kColors);
        const StampPicture pic = Solid(c.w, c.h);
        s.Stamp(pic, c.uv, kColors[2]);
        const std::vector<bool> want = Expected(W, H, pic, c.uv);
        for (int k = 0; k < W * H; ++k)
            ASSERT_EQ(s.colors()[size_t(k)] == kColors[2], want[size_t(k)])
                << "pixel " << k % W << "," << k / W;
    }
}

TEST(PaintSurface, OnlyPicturePixelsAboveTheAlphaCutAreStampedAndIconsKeepTheirColours) {
    PaintSurface s(10, 10, kColors);
    StampPicture pic = Solid(3, 1, 1.0f);
    pic.pixels[0].a = 0.9f;   // at the cut: left alone
    pic.pixels[1].a = 0.91f;  // above it
    pic.pixels[2] = glm::vec4(0.2f, 0.4f, 0.6f, 0.95f);
    s.Stamp(pic, {0.5f, 0.5f}, kColors[1]);
    const int row = 5 * 10;
    EXPECT_EQ(s.colors()[size_t(row + 4)], glm::vec4(0.0f));
    EXPECT_EQ(s.colors()[size_t(row + 5)], kColors[1]);
    EXPECT_EQ(s.colors()[size_t(row + 6)], kColors[1])
        << "brush stamps write the contestant's colour, alpha included";
    s.Stamp(pic, {0.5f, 0.5f}, glm::vec4(0.0f), /*ownColors=*/true);
    EXPECT_EQ(s.colors()[size_t(row + 6)], glm::vec4(0.2f, 0.4f, 0.6f, 0.95f))
        << "an icon writes its own pixel";
    EXPECT_EQ(s.colors()[size_t(row + 5)], glm::vec4(1.0f, 1.0f, 1.0f, 0.91f));
}

TEST(PaintSurface, TheCountLooksAtEveryTenthEntryAndTheFirstMatchingColourWins) {
    // 5 x 5 = 25 entries: entries 0, 10 and 20 are looked at, so the total is 3.
    std::array<glm::vec4, 4> colors = kColors;
    colors[3] = glm::vec4(glm::vec3(colors[1]), 0.5f);  // same red, green, blue as contestant 1
    PaintSurface s(5, 5, colors);
    EXPECT_EQ(s.sampleTotal(), 3);
    EXPECT_EQ(s.Scores(), (std::array<int, 4>{0, 0, 0, 0})) << "an unpainted wall scores nothing";
    s.Set(5, colors[0]);  // not a sampled entry
    EXPECT_EQ(s.Scores(), (std::array<int, 4>{0, 0, 0, 0}));
    s.Set(10, colors[3]);  // contestant 3's colour, but contestant 1 matches first (alpha is not compared)
    s.Set(20, colors[0]);
    EXPECT_EQ(s.Scores(), (std::array<int, 4>{33, 33, 0, 0}));
    EXPECT_EQ(s.ScanScores(), s.Scores());
    s.Set(20, glm::vec4(0.5f));  // painted over in no contestant's colour
    EXPECT_EQ(s.Scores(), (std::array<int, 4>{0, 33, 0, 0}));
    // New contestant colours: the count follows them.
    colors[1] = glm::vec4(0.3f, 0.3f, 0.3f, 1.0f);
    s.SetPlayerColors(colors);
    EXPECT_EQ(s.Scores(), (std::array<int, 4>{0, 0, 0, 33}));
    EXPECT_EQ(s.ScanScores(), s.Scores());
}

TEST(PaintSurface, TheKeptCountEqualsAFreshScanAfterEveryStampAndNeverPassesAHundred) {
    // The real canvas size and pictures, painted over and over at random places.
    PaintSurface s(450, 800, kColors);
    const StampPicture brush = game::paint_pictures::Brush(11);
    const StampPicture splash = game::paint_pictures::Splash(88, 7);
    const StampPicture icon = game::paint_pictures::Icon(1, 64, kColors[2]);
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> at(-0.05f, 1.0f);
    for (int n = 0; n < 3000; ++n) {
        const int who = static_cast<int>(rng() % 4);
        const glm::vec2 uv(std::clamp(at(rng), 0.0f, 0.9999f), std::clamp(at(rng), 0.0f, 0.9999f));
        if (n % 97 == 0)
            s.Stamp(icon, uv, glm::vec4(0.0f), true);
        else
            s.Stamp(n % 23 == 0 ? splash : brush, uv, kColors[size_t(who)]);
        const auto kept = s.Scores();
        ASSERT_EQ(kept, s.ScanScores()) << "after stamp " << n;
        ASSERT_LE(kept[0] + kept[1] + kept[2] + kept[3], 100);
    }
    const auto final = s.Scores();
    EXPECT_GT(final[0] + final[1] + final[2] + final[3], 50) << "the wall really got painted";
}

TEST(PaintSurface, ABrushStampChangesOnlyItsOwnRowsAndTheBytesMirrorTheColours) {
    PaintSurface s(450, 800, kColors);
    int lo = 0, hi = 0;
    ASSERT_TRUE(s.dirtyRows(lo, hi));  // a new canvas sends everything once
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 799);
    s.ClearDirtyRows();
    EXPECT_FALSE(s.dirtyRows(lo, hi));
    const StampPicture brush = game::paint_pictures::Brush(11);
    s.Stamp(brush, {0.5f, 0.5f}, kColors[3]);
    ASSERT_TRUE(s.dirtyRows(lo, hi));
    EXPECT_GE(lo, 400 - 11);
    EXPECT_LE(hi, 400 + 11);
    const size_t k = size_t(400) * 450 + 225;
    ASSERT_EQ(s.colors()[k], kColors[3]);
    EXPECT_EQ(s.bytes()[k * 4 + 0], 255);
    EXPECT_EQ(s.bytes()[k * 4 + 1], static_cast<uint8_t>(std::lround(0.36f * 255.0f)));
    EXPECT_EQ(s.bytes()[k * 4 + 3], 255);
}

}  // namespace
