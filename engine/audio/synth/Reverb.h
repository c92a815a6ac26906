#pragma once
// A small mono room: four damped comb filters in parallel, then two all-pass diffusers.
#include <array>
#include <cstddef>
#include <vector>

namespace eng {

class Reverb {
public:
    // room: size 0..1 (decay time); damp: high-frequency loss 0..1; mix: wet share added (0..1).
    Reverb(double room, double damp, double mix, int sampleRate);
    float Tick(float x);

private:
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        size_t pos = 0;
    };
    std::array<Comb, 4> combs_;
    std::array<AllPass, 2> allPasses_;
    float feedback_, damp_, mix_;
};

}  // namespace eng
