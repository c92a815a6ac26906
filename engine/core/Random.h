#pragma once
// Seedable randomness. The gameplay stream decides everything that changes play; the cosmetic
// stream serves particles, shakes and sound variants, so visuals never change outcomes.
#include <cstdint>
#include <type_traits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {

namespace detail {
// Two numbers of which at least one is not an integer: Range(0, 1.0f) means the float range.
template <typename A, typename B>
concept MixedRange = std::is_arithmetic_v<A> && std::is_arithmetic_v<B> &&
                     !(std::is_integral_v<A> && std::is_integral_v<B>) &&
                     !(std::is_same_v<A, float> && std::is_same_v<B, float>);
}  // namespace detail

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    template <typename A, typename B>
        requires detail::MixedRange<A, B>
    float Range(A min, B max) {
        return Range(static_cast<float>(min), static_cast<float>(max));
    }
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
    // Mixed types (Range(0, 1.0f), Range(-2.5, 3)): the float range.
    template <typename A, typename B>
        requires detail::MixedRange<A, B>
    static float Range(A min, B max) {
        return gameplay().Range(static_cast<float>(min), static_cast<float>(max));
    }
    static float value() { return gameplay().value(); }
    static glm::vec3 insideUnitSphere() { return gameplay().insideUnitSphere(); }
    static glm::vec2 insideUnitCircle() { return gameplay().insideUnitCircle(); }
    static glm::vec3 onUnitSphere() { return gameplay().onUnitSphere(); }

    // The stream that decides play. While the frame draws (the render step's drawing services),
    // it is a stream of its own: drawing, which happens only with a graphics context, can never
    // move the numbers that decide play.
    static RandomStream& gameplay();
    static RandomStream& cosmetic();
    // The engine marks the drawing part of the frame.
    static void SetDrawing(bool drawing);
    static bool drawing();
};

}  // namespace eng
