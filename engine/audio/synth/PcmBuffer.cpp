/*
 * Measures and scales mono sample buffers; NormalizePeak joins the two by turning a target level
 * into a gain for Scale.
 */
#include "engine/audio/synth/PcmBuffer.h"

#include <algorithm>
#include <cmath>

namespace eng {

double ToDb(double linear) {
    // 1e-10 corresponds to -200 dB, so the floor meets the curve without a jump and log10 never
    // sees zero.
    return linear <= 1e-10 ? -200.0 : 20.0 * std::log10(linear);
}
double FromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

double PcmBuffer::Duration() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
}

float PcmBuffer::Peak() const {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

double PcmBuffer::PeakDb() const {
    return ToDb(Peak());
}

double PcmBuffer::Rms(size_t begin, size_t end) const {
    end = std::min(end, samples.size());
    if (begin >= end) return 0.0;
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(end - begin));
}

void PcmBuffer::Scale(float gain) {
    for (float& s : samples) s *= gain;
}

void PcmBuffer::NormalizePeak(double peakDb) {
    const float peak = Peak();
    // Near-silence is left alone, as dividing by so small a peak would give a huge or infinite
    // gain.
    if (peak <= 1e-9f) return;
    Scale(static_cast<float>(FromDb(peakDb) / peak));
}

}  // namespace eng
