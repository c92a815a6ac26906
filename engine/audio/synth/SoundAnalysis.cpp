/*
 * Measures finished audio without changing it. AverageSpectrum cuts the samples into overlapping
 * windowed frames, runs them through the local Fft and averages the magnitudes;
 * SpectralCorrelation compares two such results. MeasureSeam works on the samples directly, and no
 * state is kept between calls.
 */
#include "engine/audio/synth/SoundAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace eng {

namespace {

// In-place radix-2 transform; the size must be a power of two, because both the reordering and the
// doubling of len rely on halving n evenly.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the elements in bit-reversed order, with j counting in reversed bits: for n = 8, i = 1
    // pairs with j = 4. The test i < j swaps a pair once instead of swapping it back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> wlen(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0, 0.0);
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wlen;
            }
        }
    }
}

}  // namespace

std::vector<double> SoundAnalysis::AverageSpectrum(const PcmBuffer& pcm, int fftSize) {
    const size_t n = static_cast<size_t>(fftSize);
    std::vector<double> sum(n / 2, 0.0);
    if (pcm.samples.empty()) return sum;
    const size_t hop = n / 2;
    std::vector<std::complex<double>> frame(n);
    size_t frames = 0;
    // Frames overlap by half: 4096 samples with n = 2048 start at 0, 1024 and 2048. The start == 0
    // case lets a shorter sound through as one zero-padded frame, so frames is at least 1 for the
    // division below.
    for (size_t start = 0; start == 0 || start + n <= pcm.samples.size(); start += hop) {
        for (size_t i = 0; i < n; ++i) {
            const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (n - 1));
            const size_t k = start + i;
            frame[i] = k < pcm.samples.size() ? pcm.samples[k] * w : 0.0;
        }
        Fft(frame);
        for (size_t i = 0; i < n / 2; ++i) sum[i] += std::abs(frame[i]);
        ++frames;
    }
    for (double& v : sum) v /= static_cast<double>(frames);
    return sum;
}

double SoundAnalysis::SpectralCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
    const size_t n = std::min(a.size(), b.size());
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) ab += a[i] * b[i], aa += a[i] * a[i], bb += b[i] * b[i];
    // A spectrum with no energy, or an empty one, gives 0 instead of a division by zero.
    return (aa <= 0 || bb <= 0) ? 0.0 : ab / std::sqrt(aa * bb);
}

LoopSeam SoundAnalysis::MeasureSeam(const PcmBuffer& loop, double window) {
    LoopSeam seam;
    const size_t n = loop.samples.size();
    if (n < 2) return seam;
    // A window longer than the loop shrinks to the whole loop, which keeps n - w from wrapping
    // below zero.
    const size_t w = std::min(n, static_cast<size_t>(window * loop.sampleRate));
    const double whole = ToDb(loop.Rms());
    seam.startRmsDb = ToDb(loop.Rms(0, w)) - whole;
    seam.endRmsDb = ToDb(loop.Rms(n - w, n)) - whole;
    seam.joinJump = std::fabs(loop.samples.front() - loop.samples.back());
    for (size_t i = 1; i < n; ++i)
        seam.maxStepJump =
            std::max(seam.maxStepJump, static_cast<double>(std::fabs(loop.samples[i] - loop.samples[i - 1])));
    return seam;
}

}  // namespace eng
