/*
 * Builds the paint shapes as coverage functions of a position measured from the picture's centre.
 * Draw evaluates such a function at each pixel and stores the result as alpha beside a fixed
 * colour; Brush, Splash and Icon differ in the function they hand it. PaintSurface::Stamp keeps
 * the pixels whose alpha exceeds its cut, while ToTexture copies a picture with its soft alpha
 * intact. Nothing here keeps state, so equal arguments give equal pictures.
 */
#include "game/minigames/paint/PaintPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace game::paint_pictures {
namespace {

constexpr float kPi = 3.14159265f;

// A picture whose alpha at each pixel centre is coverage(x, y) in 0..1 (x, y from the picture's centre).
StampPicture Draw(int w, int h, glm::vec4 color, const std::function<float(float, float)>& coverage) {
    StampPicture p;
    p.width = w;
    p.height = h;
    p.pixels.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Half a pixel is added to sample at pixel centres: with w = 3 the columns give -1, 0
            // and 1, so odd sizes have a pixel exactly in the middle.
            const float fx = static_cast<float>(x) + 0.5f - 0.5f * static_cast<float>(w);
            const float fy = static_cast<float>(y) + 0.5f - 0.5f * static_cast<float>(h);
            glm::vec4 c = color;
            c.a = std::clamp(coverage(fx, fy), 0.0f, 1.0f);
            p.pixels[size_t(y) * size_t(w) + size_t(x)] = c;
        }
    return p;
}

// Coverage of a disc with a one-pixel soft edge.
float Disc(float x, float y, float cx, float cy, float r) {
    const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
    return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
}

// Advances the caller's state; the low 8 bits are dropped because they repeat with short periods
// in such a generator.
unsigned Next(unsigned& s) {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}
float Unit(unsigned& s) {
    return static_cast<float>(Next(s) & 0xFFFF) / 65535.0f;
}

}  // namespace

StampPicture Brush(int radius) {
    const int size = 2 * radius + 1;
    const float r = static_cast<float>(radius);
    return Draw(size, size, glm::vec4(1.0f), [r](float x, float y) {
        // Alpha falls over two pixels around the radius: for radius 11 it is 1 up to distance 10,
        // 0.5 at 11 and 0 from 12, so Stamp's 0.9 cut paints to a distance just under 10.2.
        const float d = std::sqrt(x * x + y * y);
        return std::clamp((r - d) / 2.0f + 0.5f, 0.0f, 1.0f);
    });
}

StampPicture Splash(int radius, unsigned seed) {
    struct Drop {
        float x, y, r;
    };
    std::vector<Drop> drops;
    const float R = static_cast<float>(radius);
    unsigned s = seed * 2654435761u + 1u;
    // Lobes around the core make the edge wavy; drops fly further out along the same rays.
    const int lobes = 9;
    for (int i = 0; i < lobes; ++i) {
        // Lobes sit 40 degrees apart with up to 12 degrees of jitter. Every Unit call moves the
        // shared state on, so adding or reordering draws changes the pattern a seed gives.
        const float a = 2.0f * kPi * (static_cast<float>(i) + 0.3f * Unit(s)) / lobes;
        const float reach = R * (0.55f + 0.15f * Unit(s));
        drops.push_back({std::cos(a) * reach, std::sin(a) * reach, R * (0.22f + 0.1f * Unit(s))});
        const float far = R * (0.8f + 0.15f * Unit(s));
        drops.push_back({std::cos(a + 0.2f) * far, std::sin(a + 0.2f) * far, R * (0.06f + 0.06f * Unit(s))});
    }
    const int size = 2 * radius + 1;
    return Draw(size, size, glm::vec4(1.0f), [&](float x, float y) {
        float c = Disc(x, y, 0.0f, 0.0f, R * 0.55f);
        for (const Drop& d : drops) c = std::max(c, Disc(x, y, d.x, d.y, d.r));
        return c;
    });
}

StampPicture Icon(int kind, int size, glm::vec4 color) {
    const float h = 0.5f * static_cast<float>(size);
    return Draw(size, size, color, [kind, h](float x, float y) {
        const float u = x / h, v = y / h;  // -1..1
        switch (kind) {
            case 0: {  // a five-pointed star
                const float a = std::atan2(v, u) + kPi / 2.0f, d = std::sqrt(u * u + v * v);
                // Folds the angle into one 72 degree sector, with k from -36 to 36 degrees and 0
                // at a tip; the edge then runs from 0.95 at the tip to 0.45 midway between tips.
                // fabs keeps fmod's argument positive, so its result is never negative.
                const float k = std::fmod(std::fabs(a) + kPi / 5.0f, 2.0f * kPi / 5.0f) - kPi / 5.0f;
                const float edge = 0.45f + 0.5f * (1.0f - std::fabs(k) / (kPi / 5.0f)) *
                                               (1.0f - std::fabs(k) / (kPi / 5.0f));
                return (edge - d) * h + 0.5f;
            }
            case 1: {  // a heart
                const float xx = u * 1.15f, yy = v * 1.15f + 0.15f;
                // Negative means inside. The base of pow is negative near the centre, which is
                // defined because the exponent is a whole number.
                const float f = std::pow(xx * xx + yy * yy - 0.6f, 3.0f) - xx * xx * yy * yy * yy;
                return f < 0.0f ? 1.0f : 0.0f;
            }
            case 2: {  // a flower: five round petals around a disc
                float c = std::sqrt(u * u + v * v) < 0.35f ? 1.0f : 0.0f;
                for (int i = 0; i < 5; ++i) {
                    const float a = 2.0f * kPi * static_cast<float>(i) / 5.0f + kPi / 2.0f;
                    const float du = u - 0.5f * std::cos(a), dv = v - 0.5f * std::sin(a);
                    if (du * du + dv * dv < 0.3f * 0.3f) c = 1.0f;
                }
                return c;
            }
            default: {  // a lightning bolt: two slanted bars meeting in the middle
                const bool top = v > -0.1f && v < 0.9f && u > -0.5f + (v - 0.9f) * -0.35f - 0.35f &&
                                 u < 0.25f + (v - 0.9f) * -0.35f - 0.35f;
                const bool bottom = v < 0.1f && v > -0.9f && u > -0.25f + (v + 0.9f) * -0.35f + 0.0f &&
                                    u < 0.5f + (v + 0.9f) * -0.35f + 0.0f;
                return (top || bottom) ? 1.0f : 0.0f;
            }
        }
    });
}

eng::TexturePtr ToTexture(const StampPicture& picture, bool whiteTint) {
    // A picture of zero size still yields a 1 by 1 transparent texture.
    auto tex = std::make_shared<eng::Texture>(std::max(picture.width, 1), std::max(picture.height, 1),
                                              glm::vec4(0.0f));
    tex->name = "PaintPicture";
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            glm::vec4 c = picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)];
            if (whiteTint) c = glm::vec4(1.0f, 1.0f, 1.0f, c.a);
            tex->SetPixel(x, y, c);
        }
    tex->Apply();
    return tex;
}

}  // namespace game::paint_pictures
