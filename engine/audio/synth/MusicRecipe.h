#pragma once
// A music loop described as data (content/music/NAME.json): tempo, chords per bar, instruments
// (layer sets) and step patterns, rendered by MusicSynth into a seamless loop.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth/EffectsSettings.h"
#include "engine/audio/synth/LayerSettings.h"
#include "engine/audio/synth/SynthResult.h"

namespace eng {

struct MusicNote {
    int step = 0;           // step index from the loop's start
    int steps = 1;          // length in steps (a "-" after a note holds it)
    double midi = -1.0;     // pitch; < 0: the instrument's own (drums)
    float velocity = 1.0f;  // linear
};

struct MusicTrack {
    std::string instrument;        // key into MusicRecipe::instruments
    float gain = 1.0f;             // linear
    double gate = 0.9;             // share of its length a note is held (the rest is release)
    std::vector<MusicNote> notes;  // resolved from the patterns at parse time
};

struct MusicRecipe {
    std::string name;
    std::string comment;  // its character, for people
    double bpm = 120.0;   // beats per minute
    int beatsPerBar = 4;
    int stepsPerBeat = 4;             // 4: sixteenth-note steps
    int bars = 8;                     // loop length in bars
    double swing = 0.0;               // 0..0.5: share of a step that off-beat steps are delayed
    double rmsDb = -17.0;             // loudness the loop is brought to before limiting, dBFS RMS
    double ceilingDb = -1.0;          // the limiter's ceiling, dBFS
    double compressRatio = 1.0;       // bus compressor ratio (1: off; 2..4 evens the groove)
    double compressDb = 0.0;          // its threshold relative to the loop's RMS, dB (-3..+6)
    std::vector<std::string> chords;  // one per bar, cycled ("C", "Am", "F#m", "Bb")
    std::map<std::string, std::vector<LayerSpec>> instruments;
    std::vector<MusicTrack> tracks;
    EffectsSpec fx;  // echoDelay is given in beats in the file

    // The most a recipe may ask for (ours use 8 bars of 4 beats of 4 steps).
    static constexpr int kMaxBars = 64;
    static constexpr int kMaxBeatsPerBar = 16;
    static constexpr int kMaxStepsPerBeat = 16;
    static constexpr double kMaxLoopSeconds = 600.0;

    // Seconds per step and for the whole loop.
    double StepSeconds() const { return 60.0 / bpm / stepsPerBeat; }
    double LoopSeconds() const { return StepSeconds() * stepsPerBeat * beatsPerBar * bars; }

    static SynthResult<MusicRecipe> Parse(std::string_view json, std::string_view source);
    static SynthResult<MusicRecipe> Load(const std::string& path);
};

}  // namespace eng
