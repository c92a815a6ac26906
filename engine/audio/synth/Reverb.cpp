/*
 * Adds a decaying echo pattern to a mono signal, one sample per Tick. The constructor sizes the
 * delay lines for the sample rate. Tick then moves the state they hold, so an instance serves one
 * continuous signal.
 */
#include "engine/audio/synth/Reverb.h"

#include <algorithm>

namespace eng {

// Room 0.5 gives feedback 0.7 + 0.28 * 0.5 = 0.84; clamping keeps it at 0.98 or below, so the
// echoes die away.
Reverb::Reverb(double room, double damp, double mix, int sampleRate)
    : feedback_(static_cast<float>(0.7 + 0.28 * std::clamp(room, 0.0, 1.0))),
      damp_(static_cast<float>(0.4 * std::clamp(damp, 0.0, 1.0))),
      mix_(static_cast<float>(std::clamp(mix, 0.0, 1.0))) {
    // Mutually prime delays (in samples at 44.1 kHz), scaled to the rate.
    static constexpr int kComb[4] = {1116, 1188, 1277, 1356};
    static constexpr int kAllPass[2] = {556, 441};
    const double scale = sampleRate / 44100.0;
    // At least one sample per line, since Tick reads line[pos] before it checks for the wrap.
    for (size_t i = 0; i < combs_.size(); ++i)
        combs_[i].line.assign(std::max(1, static_cast<int>(kComb[i] * scale)), 0.0f);
    for (size_t i = 0; i < allPasses_.size(); ++i)
        allPasses_[i].line.assign(std::max(1, static_cast<int>(kAllPass[i] * scale)), 0.0f);
}

float Reverb::Tick(float x) {
    const float in = x * 0.25f;
    float wet = 0.0f;
    for (Comb& c : combs_) {
        const float out = c.line[c.pos];
        // A one-pole low pass inside the feedback loop: highs fade faster than lows on every round
        // trip.
        c.store = out * (1.0f - damp_) + c.store * damp_;
        c.line[c.pos] = in + c.store * feedback_;
        if (++c.pos == c.line.size()) c.pos = 0;
        wet += out;
    }
    for (AllPass& a : allPasses_) {
        const float buffered = a.line[a.pos];
        a.line[a.pos] = wet + buffered * 0.5f;
        if (++a.pos == a.line.size()) a.pos = 0;
        wet = buffered - wet;
    }
    return x + wet * mix_;
}

}  // namespace eng
