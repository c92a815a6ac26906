#pragma once
// A one-shot sound described as data (content/sounds/NAME.json): layers mixed, effects, level.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth/EffectsSettings.h"
#include "engine/audio/synth/LayerSettings.h"
#include "engine/audio/synth/SynthResult.h"

namespace eng {

struct SoundRecipe {
    std::string name;               // the sound's name (the file's stem)
    std::string comment;            // what it should sound like, for people
    double peakDb = -3.0;           // the rendered sound's peak, dBFS (-20..-0.5)
    double tail = 0.3;              // seconds allowed after the last layer for echo and reverb
    std::vector<LayerSpec> layers;  // mixed together
    EffectsSpec fx;

    // Reads a recipe from JSON text; source names the text in error messages.
    static SynthResult<SoundRecipe> Parse(std::string_view json, std::string_view source);
    // Reads content/sounds/NAME.json-style files.
    static SynthResult<SoundRecipe> Load(const std::string& path);
};

}  // namespace eng
