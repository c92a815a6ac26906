#pragma once
// A second-order filter section (the well-known cookbook formulas), direct form I.

namespace eng {

class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass, Peaking, LowShelf, HighShelf };

    Biquad() = default;
    // freq: corner or centre in Hz (clamped below Nyquist); q: resonance, 0.5..10 (0.707 flat);
    // gainDb: boost or cut for Peaking and the shelves.
    Biquad(Type type, double freq, double q, double sampleRate, double gainDb = 0.0);

    // Changes the coefficients and keeps the state (for sweeping filters).
    void Set(Type type, double freq, double q, double sampleRate, double gainDb = 0.0);
    float Process(float x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_;
        y1_ = (y < 1e-20 && y > -1e-20) ? 0.0 : y;  // flush denormals so long tails cost nothing
        return static_cast<float>(y1_);
    }
    void Reset();

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// "lowpass", "highpass", "bandpass", "peaking", "lowshelf", "highshelf"; false when unknown.
bool ParseFilterType(const char* name, Biquad::Type& out);

}  // namespace eng
