/*
 * Mixes a signal with its own delayed repeats, using a ring buffer as long as the delay.
 */
#include "engine/audio/synth/Echo.h"

#include <algorithm>

namespace eng {

Echo::Echo(double delay, double feedback, double mix, int sampleRate)
    : line_(std::max<size_t>(1, static_cast<size_t>(std::clamp(delay, 0.001, 2.0) * sampleRate)), 0.0f),
      feedback_(static_cast<float>(std::clamp(feedback, 0.0, 0.9))),
      mix_(static_cast<float>(std::clamp(mix, 0.0, 1.0))) {}

float Echo::Tick(float x) {
    // Read before the slot is overwritten: what comes out went in line_.size() samples ago.
    const float delayed = line_[pos_];
    line_[pos_] = x + delayed * feedback_;
    if (++pos_ == line_.size()) pos_ = 0;
    return x + delayed * mix_;
}

}  // namespace eng
