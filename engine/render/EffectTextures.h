#pragma once
// Soft procedural pictures the effects draw with (white, shaped by alpha, tinted per particle or
// sprite): made once on the CPU, shared, uploaded on first use.
#include "engine/render/Texture.h"

namespace eng {

enum class EffectShape {
    SoftDot,  // a round dot whose edge fades (sparkle glow, blob shadows, splash droplets)
    Disc,     // a crisp round disc with an anti-aliased edge
    Star,     // a four-pointed twinkle with a bright core
    Bubble,   // a translucent ring with a highlight (bubbles)
    Square,   // a rounded-corner square (confetti pieces)
};

class EffectTextures {
public:
    // The shared texture for a shape (64 x 64, made on first call).
    static TexturePtr Get(EffectShape shape);
    // Alpha of a shape at a point of its square, u and v in 0..1 (what the texture holds).
    static float Alpha(EffectShape shape, float u, float v);
};

}  // namespace eng
