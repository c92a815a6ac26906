// The vector painter: anti-aliased coverage, distances and bounds of shapes, gradients, shadows,
// blur and the conversion to 8-bit pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/art/Painter.h"

namespace eng::art {
namespace {

float AlphaSum(const ArtImage& img) {
    float s = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) s += img.At(x, y).a;
    return s;
}

TEST(ArtRasterTest, EdgesAreAntiAliasedAndCoverageMatchesTheArea) {
    ArtImage img(64, 64);
    Painter p(img);
    p.Fill(Shape::Circle({32, 32}, 20), color::Hex(0xFFC93C));
    EXPECT_FLOAT_EQ(img.At(32, 32).a, 1.0f);
    EXPECT_FLOAT_EQ(img.At(2, 2).a, 0.0f);
    int partial = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) partial += img.At(x, y).a > 0.02f && img.At(x, y).a < 0.98f;
    EXPECT_GT(partial, 60);                                         // a soft rim all the way round
    EXPECT_NEAR(AlphaSum(img), 3.14159265f * 20 * 20, 0.01f * 3.14159265f * 400);

    // A vertical edge through pixel centres covers that column by half.
    ArtImage edge(16, 4);
    Painter(edge).Fill(Shape::Rect({{0, 0}, {10.5f, 4}}), color::Hex(0xFFFFFF));
    EXPECT_NEAR(edge.At(10, 1).a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(edge.At(9, 1).a, 1.0f);
    EXPECT_FLOAT_EQ(edge.At(11, 1).a, 0.0f);
}

TEST(ArtRasterTest, EveryShapeStaysInsideItsBoundsAndHasTheRightSign) {
    struct Case {
        std::string name;
        Shape shape;
        glm::vec2 inside, outside;
    };
    const Case cases[] = {
        {"rounded rect", Shape::RoundedRect({{10, 10}, {90, 60}}, 20), {50, 35}, {11, 11}},  // corner cut round
        {"capsule", Shape::Capsule({20, 50}, {80, 50}, 10), {50, 55}, {50, 65}},
        {"ellipse", Shape::Ellipse({50, 50}, {40, 10}), {85, 50}, {50, 65}},
        {"star", Shape::Star({50, 50}, 40, 16, 5), {50, 14}, {72, 28}},                   // tip in, gap out
        {"arc", Shape::Arc({50, 50}, 30, 6, 180, 360), {50, 20}, {50, 80}},                 // top half only
        {"ring", Shape::Ring({50, 50}, 30, 6), {80, 50}, {50, 50}},
        {"concave polygon", Shape::Polygon({{10, 10}, {90, 10}, {90, 30}, {30, 30}, {30, 90}, {10, 90}}), {20, 80}, {60, 60}},
        {"subtract", Shape::Circle({50, 50}, 30).Subtract(Shape::Circle({50, 50}, 15)), {50, 25}, {50, 50}},
        {"rotated", Shape::Rect({{40, 10}, {60, 90}}).Rotate(90, {50, 50}), {85, 50}, {50, 85}},
        {"grown", Shape::Circle({50, 50}, 10).Grow(5), {50, 64}, {50, 66}},
        {"scaled", Shape::Circle({50, 50}, 10).Scale({2, 2}, {50, 50}), {50, 69}, {50, 71}},
    };
    for (const Case& c : cases) {
        EXPECT_LT(c.shape(c.inside), 0.0f) << c.name;
        EXPECT_GT(c.shape(c.outside), 0.0f) << c.name;
        const Box b = c.shape.bounds();
        for (float y = -20; y <= 120; y += 0.5f)
            for (float x = -20; x <= 120; x += 0.5f)
                if (c.shape({x, y}) < 0.0f) {
                    ASSERT_TRUE(x >= b.min.x - 1e-3f && x <= b.max.x + 1e-3f && y >= b.min.y - 1e-3f && y <= b.max.y + 1e-3f)
                        << c.name << " at " << x << "," << y;
                }
    }
}

TEST(ArtRasterTest, DistancesAreTrueSoEdgesKeepTheirWidth) {
    // The painter turns distances into a one-pixel ramp, so they must be true distances.
    const Shape r = Shape::RoundedRect({{0, 0}, {100, 50}}, 10);
    EXPECT_NEAR(r({50, -5}), 5.0f, 1e-4f);
    EXPECT_NEAR(r({-3, 25}), 3.0f, 1e-4f);
    EXPECT_NEAR(r({50, 10}), -10.0f, 1e-4f);
    const Shape poly = Shape::Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_NEAR(poly({15, 5}), 5.0f, 1e-4f);
    EXPECT_NEAR(poly({5, 5}), -5.0f, 1e-4f);
    EXPECT_NEAR(Shape::Arc({0, 0}, 10, 2, 0, 90)({-10, 0}), std::sqrt(200.0f) - 1.0f, 1e-3f);  // past the cap
}

TEST(ArtRasterTest, GradientsRunBetweenTheirStops) {
    const glm::vec4 a = color::Hex(0x3DDC84), b = color::Hex(0x22B864);
    const Paint lin = Paint::Linear({0, 10}, {0, 110}, a, b);
    EXPECT_EQ(lin.At({5, 0}), a);  // before the start: the first colour
    EXPECT_EQ(lin.At({5, 200}), b);
    const glm::vec4 mid = lin.At({5, 60});
    EXPECT_NEAR(mid.g, (a.g + b.g) * 0.5f, 1e-5f);
    const Paint three = Paint::Linear({0, 0}, {100, 0}, {{0, a}, {0.25f, color::Hex(0xFFFFFF)}, {1, b}});
    EXPECT_EQ(three.At({25, 0}), color::Hex(0xFFFFFF));
    const Paint rad = Paint::Radial({50, 50}, 10, a, b);
    EXPECT_EQ(rad.At({50, 50}), a);
    EXPECT_EQ(rad.At({50, 65}), b);
}

TEST(ArtRasterTest, ShadowsAreSoftAndOffsetAndBlurKeepsTheInk) {
    ArtImage img(100, 100);
    Painter p(img);
    p.Shadow(Shape::Circle({50, 40}, 15), {0, 10}, 8, color::Hex(0x1B1F3B, 0.5f));
    EXPECT_NEAR(img.At(50, 50).a, 0.5f, 1e-3f);  // the centre moved down by the offset
    float last = img.At(50, 50).a;
    for (int x = 51; x < 80; ++x) {  // falls off smoothly outwards, no hard edge
        const float a = img.At(x, 50).a;
        EXPECT_LE(a, last + 1e-6f);
        EXPECT_LT(last - a, 0.1f);
        last = a;
    }
    EXPECT_FLOAT_EQ(last, 0.0f);

    ArtImage dot(40, 40);
    Painter(dot).Fill(Shape::Rect({{15, 15}, {25, 25}}), color::Hex(0xFFFFFF));
    const float before = AlphaSum(dot);
    dot.Blur(4);
    EXPECT_NEAR(AlphaSum(dot), before, before * 0.01f);
    EXPECT_LT(dot.At(20, 20).a, 1.0f);
    EXPECT_GT(dot.At(20, 11).a, 0.0f);
}

TEST(ArtRasterTest, EightBitPixelsFlipOnRequestAndGiveEmptyPixelsTheInkColour) {
    ArtImage img(4, 2);
    Painter(img).Fill(Shape::Rect({{0, 0}, {2, 1}}), color::Hex(0xFF8C42));  // top-left two pixels
    const auto down = img.ToRgba8(false), up = img.ToRgba8(true);
    EXPECT_EQ(down[3], 255);                      // row 0 is the top
    EXPECT_EQ(up[(1 * 4 + 0) * 4 + 3], 255);      // bottom-up: the top row comes last
    EXPECT_EQ(down[0], 0xFF);
    EXPECT_EQ(down[1], 0x8C);
    // The empty neighbour keeps alpha 0 but takes the ink's colour (no dark fringe when filtered).
    const uint8_t* n = &down[2 * 4];
    EXPECT_EQ(n[3], 0);
    EXPECT_EQ(n[0], 0xFF);
    EXPECT_EQ(n[1], 0x8C);
}

}  // namespace
}  // namespace eng::art
