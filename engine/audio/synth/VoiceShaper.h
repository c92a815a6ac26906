#pragma once
// Turns raw synthetic speech into a cheerful announcer line: raised pitch, trimmed silence,
// brighter EQ, compression, a doubled voice and a small room.
#include "engine/audio/synth/PcmBuffer.h"

namespace eng {

struct VoiceStyle {
    double pitch = 1.06;         // playback-rate factor (1.06 is about one semitone up)
    double presenceDb = 5.0;     // boost around 3 kHz
    double airDb = 3.0;          // high shelf above 7 kHz
    double doubleMix = 0.3;      // level of the doubled voice (0: none)
    double doubleDelay = 0.016;  // seconds the double lags
    double reverbMix = 0.12;     // small room share
    double peakDb = -2.0;        // the finished line's peak, dBFS
};

class VoiceShaper {
public:
    // The shaped line at sampleRate; silence in comes out empty.
    static PcmBuffer Shape(const PcmBuffer& speech, const VoiceStyle& style = {},
                           int sampleRate = PcmBuffer::kDefaultRate);
};

}  // namespace eng
