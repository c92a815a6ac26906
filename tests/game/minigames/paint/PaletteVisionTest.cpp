// The four paint colours stay apart for players with the common colour-vision deficiencies: each
// colour is passed through a full-severity simulation of protanopia, deuteranopia and tritanopia
// (linear-RGB matrices of Machado, Oliveira and Fernandes, 2009) and every pair must stay at
// least 15 apart in CIELAB (1976 distance; about 2.3 is the smallest difference people notice).
// The scene's canvas must paint with exactly these colours.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "game/core/RoundHud.h"
#include "game/minigames/paint/Painter.h"
#include "tests/game/minigames/paint/PaintScene.h"

namespace paint_test {
namespace {

float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

glm::vec3 Lab(glm::vec3 rgb) {
    const float X = 0.4124f * rgb.r + 0.3576f * rgb.g + 0.1805f * rgb.b;
    const float Y = 0.2126f * rgb.r + 0.7152f * rgb.g + 0.0722f * rgb.b;
    const float Z = 0.0193f * rgb.r + 0.1192f * rgb.g + 0.9505f * rgb.b;
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    const float fx = f(X / 0.95047f), fy = f(Y), fz = f(Z / 1.08883f);
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

struct Vision {
    const char* name;
    float m[3][3];
};

const Vision kVisions[] = {
    {"typical", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {"protanopia",
     {{0.152286f, 1.052583f, -0.204868f},
      {0.114503f, 0.786281f, 0.099216f},
      {-0.003882f, -0.048116f, 1.051998f}}},
    {"deuteranopia",
     {{0.367322f, 0.860646f, -0.227968f},
      {0.280085f, 0.672501f, 0.047413f},
      {-0.011820f, 0.042940f, 0.968881f}}},
    {"tritanopia",
     {{1.255528f, -0.076749f, -0.178779f},
      {-0.078411f, 0.930809f, 0.147602f},
      {0.004733f, 0.691367f, 0.303900f}}},
};

glm::vec3 Seen(const Vision& v, glm::vec4 srgb) {
    const glm::vec3 c{ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b)};
    glm::vec3 out;
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(v.m[i][0] * c.r + v.m[i][1] * c.g + v.m[i][2] * c.b, 0.0f, 1.0f);
    return Lab(out);
}

TEST(PaintPalette, TheFourPaintColoursStayApartUnderEachColourVisionDeficiency) {
    for (const Vision& v : kVisions)
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b) {
                const float d = glm::distance(Seen(v, game::RoundHud::ContestantColor(a)),
                                              Seen(v, game::RoundHud::ContestantColor(b)));
                EXPECT_GE(d, 15.0f) << v.name << ": colours " << a << " and " << b;
            }
}

TEST(PaintPalette, TheScenePaintsWithThePaletteAndTheSimulationCatchesAMergedPair) {
    PaintScene s;
    ASSERT_TRUE(s.painter);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s.painter->playerColors[size_t(i)], game::RoundHud::ContestantColor(i)) << i;
    // A simulation that merges two colours would be caught: red and green under deuteranopia.
    const float d = glm::distance(Seen(kVisions[2], {0.8f, 0.3f, 0.2f, 1.0f}),
                                  Seen(kVisions[2], {0.45f, 0.55f, 0.2f, 1.0f}));
    EXPECT_LT(d, 15.0f);
}

}  // namespace
}  // namespace paint_test
