#pragma once
// Changes a buffer's rate with cubic (Catmull-Rom) interpolation; a pitch factor above 1 also
// raises the pitch and shortens the sound, like a tape played faster.
#include "engine/audio/synth/PcmBuffer.h"

namespace eng {

class Resampler {
public:
    // targetRate: samples per second of the result; pitch: 1 keeps the pitch (0.25..4).
    static PcmBuffer Resample(const PcmBuffer& in, int targetRate, double pitch = 1.0);
};

}  // namespace eng
