#pragma once
// Mono floating-point audio in memory, the currency of the synthesizer: full scale is 1.0.
#include <cstddef>
#include <vector>

namespace eng {

struct PcmBuffer {
    static constexpr int kDefaultRate = 44100;  // samples per second used everywhere in the game

    int sampleRate = kDefaultRate;  // samples per second
    std::vector<float> samples;     // mono; |sample| <= 1 is in range

    // Length in seconds.
    double Duration() const;
    // Largest absolute sample, 0..1 (more when clipped).
    float Peak() const;
    // Peak in dB relative to full scale; -200 for silence.
    double PeakDb() const;
    // Root-mean-square level of samples [begin, end) (clamped to the buffer); 0 when empty.
    double Rms(size_t begin, size_t end) const;
    // RMS of the whole buffer.
    double Rms() const { return Rms(0, samples.size()); }
    // Multiplies every sample by gain.
    void Scale(float gain);
    // Scales so the peak sits at peakDb (dBFS); silence stays silent.
    void NormalizePeak(double peakDb);
};

// Converts a linear amplitude ratio to decibels (-200 for 0) and back.
double ToDb(double linear);
double FromDb(double db);

}  // namespace eng
