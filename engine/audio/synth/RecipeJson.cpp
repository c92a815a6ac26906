/*
 * Reads the JSON pieces that sound and music recipes share into LayerSpec and EffectsSpec, and
 * loads the text they come from. ParseLayer and ParseEffects first reject unknown keys with
 * OnlyKeys, then fill numeric fields through Number. Number leaves a field alone when its key is
 * absent, so out keeps the value it came with. When either of them fails, error holds the message
 * and out may be partly filled.
 */
#include "engine/audio/synth/RecipeJson.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/audio/synth/LayerRenderer.h"
#include "engine/audio/synth/Pitch.h"

namespace eng::recipe_json {

using nlohmann::json;

// Also makes sure j is an object, which the callers rely on: their later lookups by key need one.
bool OnlyKeys(const json& j, std::initializer_list<const char*> allowed, const std::string& where,
              std::string& error) {
    if (!j.is_object()) {
        error = where + " must be an object";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) {
            error = where + " has an unknown field \"" + it.key() + "\"";
            return false;
        }
    }
    return true;
}

// Takes a number as it stands, fractions included; midi is untouched when the result is false.
bool ParsePitch(const json& j, double& midi) {
    if (j.is_number()) {
        midi = j.get<double>();
        return true;
    }
    return j.is_string() && ParseNoteName(j.get<std::string>(), midi);
}

// Order matters here: the pitch comes from note, then freq, then possibly the first arp name, and
// the length check comes last because it needs the finished layer.
bool ParseLayer(const json& j, LayerSpec& out, std::string& error) {
    if (!OnlyKeys(j,
                  {"wave",  "duty",      "seed",       "at",   "length", "note",       "freq",    "semis",
                   "sweep", "sweepTime", "sweepShape", "gain", "attack", "decay",      "sustain", "release",
                   "fm",    "vibrato",   "filter",     "arp",  "every",  "arpGainStep"},
                  "a layer", error))
        return false;
    if (j.contains("wave")) {
        if (!j["wave"].is_string() || !ParseWaveform(j["wave"].get<std::string>(), out.wave)) {
            error = "unknown \"wave\"";
            return false;
        }
    }
    if (j.contains("note") && !ParsePitch(j["note"], out.midi)) {
        error = "\"note\" must be a note name like \"C5\" or a MIDI number";
        return false;
    }
    // Read after "note", so freq wins when both are given. The logarithm needs a positive value;
    // 880 Hz gives 69 + 12 * 1 = 81.
    if (j.contains("freq")) {
        double hz = 0;
        if (!Number(j, "freq", hz, error)) return false;
        if (hz <= 0) {
            error = "\"freq\" must be positive";
            return false;
        }
        out.midi = 69.0 + 12.0 * std::log2(hz / 440.0);
    }
    if (!Number(j, "duty", out.duty, error) || !Number(j, "seed", out.seed, error) ||
        !Number(j, "at", out.at, error) || !Number(j, "length", out.length, error) ||
        !Number(j, "semis", out.semis, error) || !Number(j, "sweep", out.sweepSemis, error) ||
        !Number(j, "sweepTime", out.sweepTime, error) || !Number(j, "sweepShape", out.sweepShape, error) ||
        !Number(j, "gain", out.gain, error) || !Number(j, "attack", out.env.attack, error) ||
        !Number(j, "decay", out.env.decay, error) || !Number(j, "sustain", out.env.sustain, error) ||
        !Number(j, "release", out.env.release, error) || !Number(j, "every", out.every, error) ||
        !Number(j, "arpGainStep", out.arpGainStep, error))
        return false;
    if (out.sweepShape <= 0.0) {
        error = "\"sweepShape\" must be positive";
        return false;
    }
    if (j.contains("fm")) {
        const json& f = j["fm"];
        if (!OnlyKeys(f, {"ratio", "index", "indexTo"}, "\"fm\"", error) ||
            !Number(f, "ratio", out.fmRatio, error) || !Number(f, "index", out.fmIndex, error) ||
            !Number(f, "indexTo", out.fmIndexTo, error))
            return false;
    }
    if (j.contains("vibrato")) {
        const json& v = j["vibrato"];
        if (!OnlyKeys(v, {"rate", "semis"}, "\"vibrato\"", error) || !Number(v, "rate", out.vibRate, error) ||
            !Number(v, "semis", out.vibSemis, error))
            return false;
    }
    if (j.contains("filter")) {
        const json& f = j["filter"];
        FilterSpec& fs = out.filter;
        if (!OnlyKeys(f, {"type", "freq", "freqTo", "q", "gainDb", "track"}, "\"filter\"", error))
            return false;
        // The presence of the object switches the filter on, whatever keys it holds.
        fs.on = true;
        if (f.contains("type") &&
            (!f["type"].is_string() || !ParseFilterType(f["type"].get<std::string>().c_str(), fs.type))) {
            error = "unknown filter \"type\"";
            return false;
        }
        if (!Number(f, "freq", fs.freq, error) || !Number(f, "freqTo", fs.freqTo, error) ||
            !Number(f, "q", fs.q, error) || !Number(f, "gainDb", fs.gainDb, error))
            return false;
        if (f.contains("track")) fs.track = f["track"].is_boolean() && f["track"].get<bool>();
        if (fs.freq <= 0) {
            error = "filter \"freq\" must be positive";
            return false;
        }
    }
    if (j.contains("arp")) {
        const json& a = j["arp"];
        if (!a.is_array() || a.empty()) {
            error = "\"arp\" must be a non-empty array of semitone offsets or note names";
            return false;
        }
        out.arp.clear();
        // Note names are absolute: the first one is the layer's pitch unless it has one.
        double base = out.midi;
        for (const json& step : a) {
            double value = 0;
            if (step.is_number()) {
                out.arp.push_back(step.get<double>());
                continue;
            }
            if (!step.is_string() || !ParseNoteName(step.get<std::string>(), value)) {
                error = "\"arp\" holds something that is neither a number nor a note name";
                return false;
            }
            // With no pitch so far, the first name sets both the layer's pitch and the base: C4,
            // E4, G4 give midi 60 and offsets 0, 4, 7. With the pitch already at 69, C4 becomes
            // -9. Numeric steps are offsets already and skip this.
            if (base < 0) base = out.midi = value;
            out.arp.push_back(value - base);
        }
    }
    // Measures the filled-in layer with a default NoteOn, so it must stay below the code that sets
    // the fields.
    if (LayerRenderer::Length(out, NoteOn{}) > kMaxLayerSeconds) {
        error = "a layer lasts longer than " + std::to_string(int(kMaxLayerSeconds)) + " seconds";
        return false;
    }
    return true;
}

bool ParseEffects(const json& j, EffectsSpec& out, bool echoInBeats, double beatSeconds, std::string& error) {
    // Only the chosen key is on the allowed list, so "echoDelay" in a music recipe is reported as
    // unknown rather than taken as seconds.
    const char* echoKey = echoInBeats ? "echoBeats" : "echoDelay";
    if (!OnlyKeys(j,
                  {"highpass", echoKey, "echoFeedback", "echoMix", "reverbMix", "reverbRoom", "reverbDamp"},
                  "\"fx\"", error))
        return false;
    if (!Number(j, "highpass", out.highpass, error) || !Number(j, echoKey, out.echoDelay, error) ||
        !Number(j, "echoFeedback", out.echoFeedback, error) || !Number(j, "echoMix", out.echoMix, error) ||
        !Number(j, "reverbMix", out.reverbMix, error) || !Number(j, "reverbRoom", out.reverbRoom, error) ||
        !Number(j, "reverbDamp", out.reverbDamp, error))
        return false;
    // Turns beats into seconds: 0.75 beats at 0.5 seconds a beat become 0.375.
    if (echoInBeats) out.echoDelay *= beatSeconds;
    return true;
}

bool ReadTextFile(const std::string& path, std::string& out, std::string& error) {
    // Binary mode keeps the bytes as they are, with no line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::ostringstream text;
    // An empty file puts text into a failed state, but str() still gives an empty string, so the
    // function returns true and the JSON parse has to refuse it.
    text << in.rdbuf();
    out = text.str();
    return true;
}

}  // namespace eng::recipe_json
