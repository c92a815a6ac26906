#pragma once
// A band-limited oscillator (PolyBLEP edges on square, pulse and saw; the triangle's corners
// alias little) plus seeded white noise.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

namespace eng {

enum class Waveform { Sine, Triangle, Square, Pulse, Saw, Noise };

// "sine", "triangle", "square", "pulse", "saw", "noise"; false when the name is unknown.
bool ParseWaveform(std::string_view name, Waveform& out);

class Oscillator {
public:
    // duty: high share of a pulse cycle (0.05..0.95); seed: noise stream (any value).
    explicit Oscillator(Waveform wave, float duty = 0.5f, uint32_t seed = 0x9E3779B9u);

    // The next sample (-1..1) at hz for a stream of sampleRate; phaseMod (cycles) shifts the
    // phase for this sample only, which is how FM is applied.
    // Inline: this is the synthesizer's innermost loop.
    float Next(double hz, double sampleRate, double phaseMod = 0.0) {
        if (wave_ == Waveform::Noise) return Noise();
        const double dt = std::clamp(hz / sampleRate, 0.0, 0.5);
        double p = phase_;
        if (phaseMod != 0.0) p -= std::floor(p + phaseMod) - phaseMod;
        double out = 0.0;
        switch (wave_) {
            case Waveform::Sine:
                out = std::sin(2.0 * std::numbers::pi * p);
                break;
            case Waveform::Saw:
                out = 2.0 * p - 1.0 - PolyBlep(p, dt);
                break;
            case Waveform::Triangle: {
                double q = p + 0.25;
                if (q >= 1.0) q -= 1.0;
                out = 1.0 - 4.0 * std::fabs(q - 0.5);  // starts at 0, rising
                break;
            }
            case Waveform::Square:
            case Waveform::Pulse: {
                const double duty = wave_ == Waveform::Pulse ? duty_ : 0.5;
                double q = p - duty;
                if (q < 0.0) q += 1.0;
                out = (p < duty ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(q, dt);
                break;
            }
            case Waveform::Noise:
                break;
        }
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= 1.0;
        return static_cast<float>(out);
    }
    // Current phase in cycles, 0..1.
    double phase() const { return phase_; }

private:
    // PolyBLEP residual around a discontinuity at phase 0 for step dt (cycles per sample).
    static double PolyBlep(double t, double dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }
    float Noise() {
        // xorshift32: cheap, seeded, the same on every machine.
        noiseState_ ^= noiseState_ << 13;
        noiseState_ ^= noiseState_ >> 17;
        noiseState_ ^= noiseState_ << 5;
        return static_cast<float>(noiseState_ / 2147483648.0 - 1.0);
    }

    Waveform wave_;
    float duty_;
    uint32_t noiseState_;
    double phase_ = 0.0;
};

}  // namespace eng
