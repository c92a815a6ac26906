/*
 * Computes each shape's alpha by formula and bakes it into a small white texture. Get fills a
 * texture on the first request by calling Alpha once per pixel, then hands out the same pointer on
 * later calls.
 */
#include "engine/render/EffectTextures.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {
namespace {

// Smooth step from 0 at e0 to 1 at e1; the edges must differ, or the division breaks down.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float EffectTextures::Alpha(EffectShape shape, float u, float v) {
    // Recentres to -1..1, so r is 0 in the middle, 1 at the edge midpoints and about 1.41 in the
    // corners.
    const float x = u * 2.0f - 1.0f, y = v * 2.0f - 1.0f;
    const float r = std::sqrt(x * x + y * y);
    switch (shape) {
        case EffectShape::SoftDot: {
            const float a = std::max(0.0f, 1.0f - r);
            return a * a * (3.0f - 2.0f * a);
        }
        case EffectShape::Disc:
            return 1.0f - Smooth(0.90f, 0.98f, r);
        case EffectShape::Star: {
            // Two thin crossed spikes plus a round core and a faint glow.
            const float ax = std::abs(x), ay = std::abs(y);
            // The spike fades towards its tip and narrows as well; the added 0.02 keeps the ramp's
            // edges apart even at the tip.
            const float spikeX =
                std::max(0.0f, 1.0f - ax) * (1.0f - Smooth(0.0f, 0.16f * (1.0f - ax) + 0.02f, ay));
            const float spikeY =
                std::max(0.0f, 1.0f - ay) * (1.0f - Smooth(0.0f, 0.16f * (1.0f - ay) + 0.02f, ax));
            const float core = 1.0f - Smooth(0.12f, 0.30f, r);
            const float glow = 0.35f * std::max(0.0f, 1.0f - r) * std::max(0.0f, 1.0f - r);
            return std::clamp(std::max({spikeX, spikeY, core}) + glow, 0.0f, 1.0f);
        }
        case EffectShape::Bubble: {
            // A faint fill, a bright rim, and a highlight at the upper left.
            const float inside = 1.0f - Smooth(0.92f, 0.98f, r);
            const float rim = Smooth(0.62f, 0.92f, r) * inside;
            const float hx = x + 0.38f, hy = y - 0.38f;
            const float highlight = 1.0f - Smooth(0.10f, 0.24f, std::sqrt(hx * hx + hy * hy));
            return std::clamp(0.18f * inside + 0.75f * rim + highlight, 0.0f, 1.0f) * inside;
        }
        case EffectShape::Square: {
            // Rounded corners: distance to an inner square of half-size 0.7, radius 0.25.
            const float qx = std::max(std::abs(x) - 0.70f, 0.0f), qy = std::max(std::abs(y) - 0.70f, 0.0f);
            // Alpha is one half at distance 0.25, so along an axis the edge lies at 0.70 + 0.25 =
            // 0.95.
            return 1.0f - Smooth(0.22f, 0.28f, std::sqrt(qx * qx + qy * qy));
        }
    }
    return 0.0f;
}

TexturePtr EffectTextures::Get(EffectShape shape) {
    // Indexed by the enum value, so a new shape needs a larger array.
    static std::array<TexturePtr, 5> cache;
    TexturePtr& slot = cache[static_cast<size_t>(shape)];
    if (slot) return slot;
    constexpr int n = 64;
    // White even where transparent, so filtering does not darken the edges.
    slot = std::make_shared<Texture>(n, n, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    slot->name = "effect";
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            slot->SetPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, Alpha(shape, (x + 0.5f) / n, (y + 0.5f) / n)));
    slot->Apply();
    return slot;
}

}  // namespace eng
