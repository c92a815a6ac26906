#include "engine/audio/synth/Limiter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/PcmBuffer.h"

namespace eng {

Limiter::Limiter(double ceilingDb, double attack, double release)
    : ceiling_(FromDb(ceilingDb)), attack_(std::max(attack, 1e-4)), release_(std::max(release, 1e-3)) {}

void Limiter::Process(std::vector<float>& samples, int sampleRate, bool circular) const {
    const size_t n = samples.size();
    if (n == 0) return;
    // The gain each sample needs on its own...
    std::vector<float> gain(n);
    for (size_t i = 0; i < n; ++i) {
        const double a = std::fabs(samples[i]);
        gain[i] = a > ceiling_ ? static_cast<float>(ceiling_ / a) : 1.0f;
    }
    // ...then slope limits: a backward pass makes the gain fall ahead of each peak, a forward pass
    // makes it rise back slowly. Both only lower the gain, so every sample stays under the ceiling.
    const float down = static_cast<float>(1.0 / (attack_ * sampleRate));
    const float up = static_cast<float>(1.0 / (release_ * sampleRate));
    const size_t rounds = circular ? 2 : 1;
    for (size_t k = 0; k < rounds * n; ++k) {
        const size_t i = n - 1 - (k % n);
        const size_t next = i + 1 < n ? i + 1 : 0;
        if (i + 1 < n || circular) gain[i] = std::min(gain[i], gain[next] + down);
    }
    for (size_t k = 0; k < rounds * n; ++k) {
        const size_t i = k % n;
        const size_t prev = i > 0 ? i - 1 : n - 1;
        if (i > 0 || circular) gain[i] = std::min(gain[i], gain[prev] + up);
    }
    for (size_t i = 0; i < n; ++i) samples[i] *= gain[i];
}

}  // namespace eng
