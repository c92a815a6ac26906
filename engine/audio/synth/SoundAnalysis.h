#pragma once
// Measurements of rendered audio used by the sound bank report and the tests: average spectra,
// their similarity, and the level at a loop's join.
#include <vector>

#include "engine/audio/synth/PcmBuffer.h"

namespace eng {

struct LoopSeam {
    double startRmsDb = 0;   // RMS of the first window minus the loop's RMS, dB
    double endRmsDb = 0;     // RMS of the last window minus the loop's RMS, dB
    double joinJump = 0;     // |first sample - last sample|, share of full scale
    double maxStepJump = 0;  // the largest sample-to-sample step anywhere inside the loop, for scale
};

class SoundAnalysis {
public:
    // Magnitude spectrum averaged over Hann-windowed frames of fftSize (a power of two):
    // fftSize / 2 bins from 0 Hz to Nyquist.
    static std::vector<double> AverageSpectrum(const PcmBuffer& pcm, int fftSize = 2048);
    // Cosine similarity of two spectra, 0..1 (1: the same shape).
    static double SpectralCorrelation(const std::vector<double>& a, const std::vector<double>& b);
    // Level and continuity at a loop's join; window in seconds (usually 0.05).
    static LoopSeam MeasureSeam(const PcmBuffer& loop, double window);
};

}  // namespace eng
