/*
 * Produces repeatable random numbers from three separate streams: play, cosmetic and drawing.
 * Every draw goes through NextU32, which advances the four state words; integers, floats and
 * points are all derived from it. The drawing flag decides which stream gameplay() hands out, and
 * InitState restarts all three from one seed.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace eng {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie in 1 to 63, since k = 0 would shift by 64, which is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

// xoshiro256** seeded through splitmix64: the same sequence on every platform and standard library.
void RandomStream::Seed(uint64_t seed) {
    uint64_t x = seed;
    // SplitMix advances x on each call, and different x give different words, so the state can't
    // become all zero, where xoshiro would stay stuck.
    for (auto& s : s_) s = SplitMix(x);
}

uint32_t RandomStream::NextU32() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return static_cast<uint32_t>(result >> 32);
}

int RandomStream::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened to 64 bits first, because a range such as INT_MIN to INT_MAX spans 4294967295 and
    // overflows int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Lemire's unbiased bounded draw.
    uint64_t m = static_cast<uint64_t>(NextU32()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        // Equals 2^32 mod span. For span 6 it is 4, so draws whose low half is 0 to 3 are repeated
        // and each result keeps equally many draws.
        const uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<uint64_t>(NextU32()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(min + static_cast<int64_t>(m >> 32));
}

float RandomStream::value() {
    // 24 random bits over 2^24 - 1: both 0 and 1 can come out.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float RandomStream::Range(float min, float max) { return min + (max - min) * value(); }

glm::vec3 RandomStream::insideUnitSphere() {
    // Rejection keeps the points uniform: about 52% of the cube's points fall inside the sphere,
    // so a call may use several triples of draws.
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

glm::vec2 RandomStream::insideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

glm::vec3 RandomStream::onUnitSphere() {
    for (;;) {
        glm::vec3 p = insideUnitSphere();
        float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // A tiny vector is redrawn, as dividing by a length near zero would give a poor direction
        // or NaN.
        if (len > 1e-4f) return p / len;
    }
}

namespace {
RandomStream& PlayStream() {
    static RandomStream stream(1);
    return stream;
}
RandomStream& DrawingStream() {
    static RandomStream stream(1 ^ 0xD4A3C0DEull);
    return stream;
}
bool g_drawing = false;
}  // namespace

// The constants match those of the initial streams, so InitState(1) restores the start-up state.
void Random::InitState(uint64_t seed) {
    PlayStream().Seed(seed);
    cosmetic().Seed(seed ^ 0xC05E71C0FFEEull);
    DrawingStream().Seed(seed ^ 0xD4A3C0DEull);
}

RandomStream& Random::gameplay() { return g_drawing ? DrawingStream() : PlayStream(); }

void Random::SetDrawing(bool drawing) { g_drawing = drawing; }
bool Random::drawing() { return g_drawing; }

RandomStream& Random::cosmetic() {
    static RandomStream stream(1 ^ 0xC05E71C0FFEEull);
    return stream;
}

}  // namespace eng
