/*
 * Maps waveform names to the enum and prepares an Oscillator's starting state.
 */
#include "engine/audio/synth/Oscillator.h"

#include <algorithm>

namespace eng {

bool ParseWaveform(std::string_view name, Waveform& out) {
    struct Entry {
        std::string_view name;
        Waveform wave;
    };
    static constexpr Entry kNames[] = {{"sine", Waveform::Sine},     {"triangle", Waveform::Triangle},
                                       {"square", Waveform::Square}, {"pulse", Waveform::Pulse},
                                       {"saw", Waveform::Saw},       {"noise", Waveform::Noise}};
    for (const auto& e : kNames) {
        if (e.name == name) {
            out = e.wave;
            return true;
        }
    }
    return false;
}

// A zero seed becomes 1, because xorshift would stay at zero for good; the duty clamp keeps a
// pulse from collapsing into a constant level.
Oscillator::Oscillator(Waveform wave, float duty, uint32_t seed)
    : wave_(wave), duty_(std::clamp(duty, 0.05f, 0.95f)), noiseState_(seed ? seed : 1u) {}

}  // namespace eng
