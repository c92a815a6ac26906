#pragma once
// Seedable randomness. The gameplay stream decides everything that changes play; the cosmetic
// stream serves particles, shakes and sound variants, so visuals never change outcomes.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform float in [0, 1].
    float value();
    // A uniform point inside the unit sphere / circle, and a uniform direction.
    glm::vec3 insideUnitSphere();
    glm::vec2 insideUnitCircle();
    glm::vec3 onUnitSphere();

private:
    uint64_t s_[4];
};

class Random {
public:
    // Seeds both streams (the cosmetic one from a derived seed).
    static void InitState(uint64_t seed);
    static int Range(int min, int maxExclusive) { return gameplay().Range(min, maxExclusive); }
    static float Range(float min, float max) { return gameplay().Range(min, max); }
    static float value() { return gameplay().value(); }
    static glm::vec3 insideUnitSphere() { return gameplay().insideUnitSphere(); }
    static glm::vec2 insideUnitCircle() { return gameplay().insideUnitCircle(); }
    static glm::vec3 onUnitSphere() { return gameplay().onUnitSphere(); }

    static RandomStream& gameplay();
    static RandomStream& cosmetic();
};

}  // namespace eng
