/*
 * Computes a note's level at a given time from its attack, decay, sustain and release, with no
 * state changed between calls.
 */
#include "engine/audio/synth/Envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

Envelope::Envelope(const Adsr& adsr, double hold)
    : attack_(std::max(0.002, static_cast<double>(adsr.attack))),
      decay_(std::max(0.001, static_cast<double>(adsr.decay))),
      release_(std::max(0.003, static_cast<double>(adsr.release))),
      hold_(std::max(0.0, hold)),
      sustain_(std::clamp(adsr.sustain, 0.0f, 1.0f)),
      releaseFrom_(0.0f) {
    // A note let go during its attack releases from the level reached, not from full: hold 1 ms
    // with a 2 ms attack starts the release at 0.5.
    releaseFrom_ = HeldLevel(hold_);
}

float Envelope::HeldLevel(double t) const {
    if (t < attack_) {
        const double s = std::sin(0.5 * std::numbers::pi * t / attack_);
        return static_cast<float>(s * s);
    }
    const double u = (t - attack_) / decay_;
    if (u >= 1.0) return sustain_;
    // A quadratic ease-out toward the sustain level: fast at first, like a plucked string.
    const double k = (1.0 - u) * (1.0 - u);
    // Halfway through the decay k is 0.25, so sustain 0.6 gives 0.7.
    return static_cast<float>(sustain_ + (1.0 - sustain_) * k);
}

float Envelope::At(double t) const {
    if (t < 0.0) return 0.0f;
    if (t < hold_) return HeldLevel(t);
    const double u = (t - hold_) / release_;
    if (u >= 1.0) return 0.0f;
    const double k = (1.0 - u) * (1.0 - u);
    return static_cast<float>(releaseFrom_ * k);
}

}  // namespace eng
