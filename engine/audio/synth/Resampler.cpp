/*
 * Steps through the input at a fixed stride and fits a Catmull-Rom curve through the four samples
 * around each position.
 */
#include "engine/audio/synth/Resampler.h"

#include <algorithm>
#include <cmath>

namespace eng {

PcmBuffer Resampler::Resample(const PcmBuffer& in, int targetRate, double pitch) {
    PcmBuffer out;
    out.sampleRate = targetRate;
    pitch = std::clamp(pitch, 0.25, 4.0);
    if (in.samples.empty() || in.sampleRate <= 0 || targetRate <= 0) return out;
    const double stepIn = in.sampleRate * pitch / targetRate;  // input samples per output sample
    // 100 input samples at a stride of 2 give floor(99 / 2) + 1 = 50, the last read at 98. The
    // empty check above keeps size() - 1 from wrapping.
    const size_t count = static_cast<size_t>(std::floor((in.samples.size() - 1) / stepIn)) + 1;
    out.samples.resize(count);
    // Repeats the end samples, so the curve has four points at both edges.
    const auto at = [&](long long i) {
        i = std::clamp<long long>(i, 0, static_cast<long long>(in.samples.size()) - 1);
        return static_cast<double>(in.samples[static_cast<size_t>(i)]);
    };
    for (size_t k = 0; k < count; ++k) {
        const double pos = k * stepIn;
        const long long i = static_cast<long long>(std::floor(pos));
        const double t = pos - i;
        const double p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        const double v =
            p1 + 0.5 * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
        out.samples[k] = static_cast<float>(v);
    }
    return out;
}

}  // namespace eng
