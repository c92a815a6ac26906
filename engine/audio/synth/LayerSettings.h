#pragma once
// One voice of a sound or of an instrument: an oscillator shaped by an envelope, with optional
// pitch sweep, vibrato, FM, a (sweeping) filter and an arpeggio of repeats.
#include <cstdint>
#include <vector>

#include "engine/audio/synth/Biquad.h"
#include "engine/audio/synth/Envelope.h"
#include "engine/audio/synth/Oscillator.h"

namespace eng {

struct FilterSpec {
    bool on = false;
    Biquad::Type type = Biquad::Type::LowPass;
    double freq = 2000.0;  // Hz at note-on (or multiple of the note's Hz when track is set)
    double freqTo = 0.0;   // Hz at note-off; 0 keeps freq
    double q = 0.707;      // resonance
    double gainDb = 0.0;   // for peaking and shelves
    bool track = false;    // freq and freqTo are multiples of the note's pitch
};

struct LayerSpec {
    Waveform wave = Waveform::Sine;
    float duty = 0.5f;        // pulse width
    uint32_t seed = 1;        // noise stream
    double at = 0.0;          // seconds after the sound (or the sequenced note) starts
    double length = -1.0;     // seconds held; < 0: the sequenced note's length
    double midi = -1.0;       // pitch (MIDI number); < 0: the sequenced note's pitch
    double semis = 0.0;       // offset from that pitch, semitones
    double sweepSemis = 0.0;  // pitch change over sweepTime, semitones (+ rises, - falls)
    double sweepTime = -1.0;  // seconds; < 0: the held length
    double sweepShape = 1.0;  // 1 straight; 2 fast then slow; 0.5 slow then fast
    float gain = 1.0f;        // linear
    Adsr env;
    double fmRatio = 0.0;     // modulator frequency / carrier frequency; 0: no FM
    double fmIndex = 0.0;     // modulation depth (radians) at note-on
    double fmIndexTo = -1.0;  // depth at note-off; < 0 keeps fmIndex
    double vibRate = 0.0;     // Hz
    double vibSemis = 0.0;    // depth, semitones
    FilterSpec filter;
    std::vector<double> arp;   // semitone offsets played one after another; empty: one note
    double every = 0.08;       // seconds between arpeggio notes
    double arpGainStep = 0.0;  // gain added per arpeggio note (negative fades the run)
};

}  // namespace eng
