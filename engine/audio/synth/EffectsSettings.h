#pragma once
// The effects run over a whole rendered sound or loop, in this order: high-pass, echo, reverb.

namespace eng {

struct EffectsSpec {
    double highpass = 40.0;     // Hz; removes rumble and DC (0: off)
    double echoDelay = 0.0;     // seconds between repeats; 0: no echo
    double echoFeedback = 0.3;  // 0..0.9
    double echoMix = 0.25;      // 0..1
    double reverbMix = 0.0;     // wet share 0..1; 0: no reverb
    double reverbRoom = 0.4;    // 0..1
    double reverbDamp = 0.5;    // 0..1
};

}  // namespace eng
