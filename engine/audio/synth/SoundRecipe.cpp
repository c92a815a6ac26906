/*
 * Turns JSON text into a checked SoundRecipe, or into an error message that starts with the
 * source's name. Load reads a file and hands its text to Parse, which stops at the first problem.
 * Fields absent from the JSON keep the defaults of the struct, and layers are appended in file
 * order.
 */
#include "engine/audio/synth/SoundRecipe.h"

#include <filesystem>

#include "engine/audio/synth/RecipeJson.h"

namespace eng {

using nlohmann::json;

SynthResult<SoundRecipe> SoundRecipe::Parse(std::string_view text, std::string_view source) {
    const std::string where(source);
    const json j = json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (j.is_discarded()) return SynthResult<SoundRecipe>::Fail(where + ": not valid JSON");
    std::string error;
    SoundRecipe r;
    if (!recipe_json::OnlyKeys(j, {"name", "peakDb", "tail", "layers", "fx", "comment"}, where, error))
        return SynthResult<SoundRecipe>::Fail(error);
    // A name or comment of the wrong type is passed over, while a wrong type in the numeric fields
    // below is an error.
    if (j.contains("name") && j["name"].is_string()) r.name = j["name"].get<std::string>();
    if (j.contains("comment") && j["comment"].is_string()) r.comment = j["comment"].get<std::string>();
    if (j.contains("peakDb")) {
        if (!j["peakDb"].is_number())
            return SynthResult<SoundRecipe>::Fail(where + ": \"peakDb\" must be a number");
        r.peakDb = j["peakDb"].get<double>();
    }
    // Checked after the optional read, so it covers the default too; both limits, -20 and -0.5,
    // are accepted.
    if (r.peakDb > -0.5 || r.peakDb < -20.0)
        return SynthResult<SoundRecipe>::Fail(where + ": \"peakDb\" must lie between -20 and -0.5");
    if (j.contains("tail")) {
        if (!j["tail"].is_number())
            return SynthResult<SoundRecipe>::Fail(where + ": \"tail\" must be a number");
        r.tail = j["tail"].get<double>();
        // Only the upper end is checked: a negative tail passes here and SoundSynth::Render counts
        // it as 0.
        if (r.tail > recipe_json::kMaxLayerSeconds)
            return SynthResult<SoundRecipe>::Fail(where + ": \"tail\" is longer than a minute");
    }
    if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty())
        return SynthResult<SoundRecipe>::Fail(where + ": \"layers\" must be a non-empty array");
    for (const json& lj : j["layers"]) {
        LayerSpec layer;
        if (!recipe_json::ParseLayer(lj, layer, error))
            return SynthResult<SoundRecipe>::Fail(where + ": " + error);
        // A negative length stands for one that was not given; 0 passes.
        if (layer.length < 0.0)
            return SynthResult<SoundRecipe>::Fail(where + ": every layer needs a \"length\"");
        // A negative midi likewise means no pitch was given, which only noise may leave out.
        if (layer.midi < 0.0 && layer.wave != Waveform::Noise)
            return SynthResult<SoundRecipe>::Fail(where +
                                                  ": every pitched layer needs a \"note\" or \"freq\"");
        // Must follow the check above, which could no longer detect a missing pitch once 69 is
        // filled in.
        if (layer.midi < 0.0) layer.midi = 69.0;  // noise: the pitch only scales a tracking filter
        r.layers.push_back(std::move(layer));
    }
    if (j.contains("fx") && !recipe_json::ParseEffects(j["fx"], r.fx, false, 0.0, error))
        return SynthResult<SoundRecipe>::Fail(where + ": " + error);
    return SynthResult<SoundRecipe>::Ok(std::move(r));
}

SynthResult<SoundRecipe> SoundRecipe::Load(const std::string& path) {
    std::string text, error;
    if (!recipe_json::ReadTextFile(path, text, error)) return SynthResult<SoundRecipe>::Fail(error);
    auto result = Parse(text, path);
    // The file name stands in for a missing or empty name: content/sounds/coin.json gives "coin".
    // A failed parse is returned as it is.
    if (result.ok() && result.value.name.empty())
        result.value.name = std::filesystem::path(path).stem().string();
    return result;
}

}  // namespace eng
