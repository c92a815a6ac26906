/*
 * Follows the peak level of a signal and turns down what exceeds the threshold, one sample at a
 * time.
 */
#include "engine/audio/synth/Compressor.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/PcmBuffer.h"

namespace eng {

Compressor::Compressor(double thresholdDb, double ratio, double attack, double release, double makeupDb,
                       int sampleRate)
    : threshold_(thresholdDb),
      ratio_(std::max(1.0, ratio)),
      attackCoef_(std::exp(-1.0 / (std::max(attack, 1e-4) * sampleRate))),
      releaseCoef_(std::exp(-1.0 / (std::max(release, 1e-4) * sampleRate))),
      makeup_(FromDb(makeupDb)) {}

float Compressor::Tick(float x) {
    const double a = std::fabs(x);
    // Rising input uses the attack time, falling input the release time.
    const double coef = a > level_ ? attackCoef_ : releaseCoef_;
    level_ = coef * level_ + (1.0 - coef) * a;
    // The gain curve (a log and a power) is re-evaluated every 16 samples; the follower is smooth enough.
    if (counter_++ % 16 == 0) {
        // With threshold -20 dB, ratio 4 and a level of -8 dB, over is 12 and the reduction 9 dB,
        // leaving -11 dB before makeup.
        const double over = ToDb(level_) - threshold_;
        const double reductionDb = over > 0.0 ? over * (1.0 - 1.0 / ratio_) : 0.0;
        gain_ = FromDb(-reductionDb) * makeup_;
    }
    return static_cast<float>(x * gain_);
}

}  // namespace eng
