/*
 * Computes the coefficients of a second-order filter and looks filter types up by name. Set
 * derives them from type, frequency, q and gain, then divides by a0, so Process in the header can
 * leave a0 out. Coefficients and sample history are separate: Set leaves the history alone, while
 * Reset clears the history and leaves the coefficients.
 */
#include "engine/audio/synth/Biquad.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace eng {

Biquad::Biquad(Type type, double freq, double q, double sampleRate, double gainDb) {
    Set(type, freq, q, sampleRate, gainDb);
}

void Biquad::Set(Type type, double freq, double q, double sampleRate, double gainDb) {
    // The clamps come before the trigonometry: w0 stays between 0 and pi, so its sine, and with it
    // alpha, is positive. At 48000 Hz the highest usable frequency is 21600 Hz.
    freq = std::clamp(freq, 10.0, sampleRate * 0.45);
    q = std::clamp(q, 0.1, 30.0);
    const double w0 = 2.0 * std::numbers::pi * freq / sampleRate;
    const double cw = std::cos(w0), sw = std::sin(w0);
    const double alpha = sw / (2.0 * q);
    // Square root of the linear gain, since Peaking and the shelves apply A twice: 12 dB gives A
    // near 2 and a gain near 4.
    const double A = std::pow(10.0, gainDb / 40.0);
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (type) {
        case Type::LowPass:
            // At 0 Hz the b terms and the a terms sum to the same value, so DC passes at gain 1.
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::HighPass:
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::BandPass:  // constant 0 dB peak gain
            b0 = alpha, b1 = 0, b2 = -alpha;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::Peaking:
            b0 = 1 + alpha * A, b1 = -2 * cw, b2 = 1 - alpha * A;
            a0 = 1 + alpha / A, a1 = -2 * cw, a2 = 1 - alpha / A;
            break;
        case Type::LowShelf: {
            const double s = 2 * std::sqrt(A) * alpha;
            b0 = A * ((A + 1) - (A - 1) * cw + s), b1 = 2 * A * ((A - 1) - (A + 1) * cw),
            b2 = A * ((A + 1) - (A - 1) * cw - s);
            a0 = (A + 1) + (A - 1) * cw + s, a1 = -2 * ((A - 1) + (A + 1) * cw),
            a2 = (A + 1) + (A - 1) * cw - s;
            break;
        }
        case Type::HighShelf: {
            const double s = 2 * std::sqrt(A) * alpha;
            b0 = A * ((A + 1) + (A - 1) * cw + s), b1 = -2 * A * ((A - 1) + (A + 1) * cw),
            b2 = A * ((A + 1) + (A - 1) * cw - s);
            a0 = (A + 1) - (A - 1) * cw + s, a1 = 2 * ((A - 1) - (A + 1) * cw),
            a2 = (A + 1) - (A - 1) * cw - s;
            break;
        }
    }
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

void Biquad::Reset() {
    x1_ = x2_ = y1_ = y2_ = 0.0;
}

// Exact, case-sensitive match; name must not be null, and out is untouched when nothing matches.
bool ParseFilterType(const char* name, Biquad::Type& out) {
    struct Entry {
        const char* name;
        Biquad::Type type;
    };
    static constexpr Entry kNames[] = {
        {"lowpass", Biquad::Type::LowPass},   {"highpass", Biquad::Type::HighPass},
        {"bandpass", Biquad::Type::BandPass}, {"peaking", Biquad::Type::Peaking},
        {"lowshelf", Biquad::Type::LowShelf}, {"highshelf", Biquad::Type::HighShelf}};
    for (const auto& e : kNames) {
        if (std::strcmp(e.name, name) == 0) {
            out = e.type;
            return true;
        }
    }
    return false;
}

}  // namespace eng
