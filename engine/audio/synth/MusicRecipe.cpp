/*
 * Turns the JSON text of a music loop into a checked MusicRecipe whose patterns are already
 * expanded into timed notes. Load reads a file and hands its text to Parse, which goes through
 * scalar fields, chords, instruments, tracks and effects in that order. Later stages lean on
 * earlier ones: tracks look up instrument names, and ParsePatterns needs bounded step counts and
 * resolved chords. The first problem ends the parse as a failed SynthResult whose message names
 * the source.
 */
#include "engine/audio/synth/MusicRecipe.h"

#include <filesystem>
#include <sstream>

#include "engine/audio/synth/Pitch.h"
#include "engine/audio/synth/RecipeJson.h"

namespace eng {

using nlohmann::json;

namespace {

struct Chord {
    // Accidentals are not wrapped, so the value can fall just outside 0..11: "Cb" gives -1 and
    // "B#" gives 12.
    double rootPc = 0;  // pitch class of the root, 0 = C
    bool minor = false;
};

// Splits a chord name into a root letter with optional # or b, and a suffix for its quality. The
// root is read as a note in octave 4, where C is 60, so "F#m" gives 66 - 60 = 6 with minor set.
// When the suffix is refused, out may already hold the new root.
bool ParseChord(const std::string& text, Chord& out) {
    double midi = 0;
    size_t len = (text.size() >= 2 && (text[1] == '#' || text[1] == 'b')) ? 2 : 1;
    if (text.empty() || !ParseNoteName(text.substr(0, len) + "4", midi)) return false;
    out.rootPc = midi - 60.0;
    const std::string rest = text.substr(len);
    if (rest.empty() || rest == "7")
        out.minor = false;
    else if (rest == "m" || rest == "m7")
        out.minor = true;
    else
        return false;
    return true;
}

// One pattern token item: x (instrument pitch), o (soft x), a note name, or a chord tone
// r/t/f/s + octave (root, third, fifth, seventh of the bar's chord, the root in that octave).
bool ParseItem(std::string item, const Chord& chord, MusicNote& note) {
    // The accent suffix comes off first so the comparisons below see the bare item. It combines
    // with o: "o?" ends at 0.6 * 0.55 = 0.33.
    note.velocity = 1.0f;
    if (!item.empty() && item.back() == '!')
        note.velocity = 1.25f, item.pop_back();
    else if (!item.empty() && item.back() == '?')
        note.velocity = 0.6f, item.pop_back();
    if (item == "x") return true;
    if (item == "o") {
        note.velocity *= 0.55f;
        return true;
    }
    // Chord tones use lowercase letters and note names uppercase ones, so "C4" also enters here,
    // leaves interval at -1 and falls through to ParseNoteName.
    if (item.size() == 2 && item[1] >= '0' && item[1] <= '9') {
        const int octave = item[1] - '0';
        double interval = -1;
        switch (item[0]) {
            case 'r':
                interval = 0;
                break;
            case 't':
                interval = chord.minor ? 3 : 4;
                break;
            case 'f':
                interval = 7;
                break;
            case 's':
                interval = 10;
                break;
            default:
                break;
        }
        if (interval >= 0) {
            // The octave belongs to the root: over Am (root 9) r4 is 60 + 9 = 69 and t4 is 72,
            // already in the next octave.
            note.midi = 12.0 * (octave + 1) + chord.rootPc + interval;
            return true;
        }
    }
    return ParseNoteName(item, note.midi);
}

// Walks the loop bar by bar and appends one MusicNote per sounding item. Patterns and chords cycle
// separately: with two patterns and four chords, bar 5 takes pattern 1 and chord 1. The pattern
// list must not be empty, as its size is a divisor. On failure the track may already hold some
// notes.
bool ParsePatterns(const std::vector<std::string>& patterns, const std::vector<Chord>& chords,
                   const MusicRecipe& r, MusicTrack& track, int transpose, std::string& error) {
    const int stepsPerBar = r.beatsPerBar * r.stepsPerBeat;
    // Declared outside the bar loop so a "-" opening a bar can hold a note from the bar before.
    // Indices stay valid when push_back moves the notes.
    std::vector<size_t> lastNotes;  // indices into track.notes of the event a "-" extends
    for (int bar = 0; bar < r.bars; ++bar) {
        std::istringstream tokens(patterns[static_cast<size_t>(bar) % patterns.size()]);
        std::vector<std::string> list;
        for (std::string t; tokens >> t;)
            if (t != "|") list.push_back(t);
        if (static_cast<int>(list.size()) != stepsPerBar) {
            error =
                "a pattern has " + std::to_string(list.size()) + " steps, not " + std::to_string(stepsPerBar);
            return false;
        }
        // Without chords, chord tones are read against C major.
        const Chord& chord = chords.empty() ? Chord{} : chords[static_cast<size_t>(bar) % chords.size()];
        for (int s = 0; s < stepsPerBar; ++s) {
            const std::string& t = list[static_cast<size_t>(s)];
            // A rest also ends the hold: in "C4 - . -" the note lasts 2 steps and the last "-"
            // does nothing.
            if (t == ".") {
                lastNotes.clear();
                continue;
            }
            if (t == "-") {
                for (size_t i : lastNotes) track.notes[i].steps += 1;
                continue;
            }
            lastNotes.clear();
            std::istringstream items(t);
            // "C4+E4" makes two notes on one step, and a following "-" lengthens both. An empty
            // item, as in "C4++E4", is refused by ParseItem.
            for (std::string item; std::getline(items, item, '+');) {
                MusicNote note;
                note.step = bar * stepsPerBar + s;
                if (!ParseItem(item, chord, note)) {
                    error = "unknown pattern step \"" + item + "\"";
                    return false;
                }
                // A negative pitch is a marker, not a note; adding 12 to -1 would turn a drum hit
                // into pitch 11.
                if (note.midi >= 0) note.midi += transpose;
                lastNotes.push_back(track.notes.size());
                track.notes.push_back(note);
            }
        }
    }
    return true;
}

}  // namespace

SynthResult<MusicRecipe> MusicRecipe::Parse(std::string_view text, std::string_view source) {
    using Result = SynthResult<MusicRecipe>;
    const std::string where(source);
    // No callback, no exceptions, comments allowed: bad text yields a discarded value instead of a
    // throw.
    const json j = json::parse(text, nullptr, false, true);
    if (j.is_discarded()) return Result::Fail(where + ": not valid JSON");
    std::string error;
    if (!recipe_json::OnlyKeys(
            j,
            {"name", "comment", "bpm", "beatsPerBar", "stepsPerBeat", "bars", "swing", "rmsDb", "ceilingDb",
             "compressRatio", "compressDb", "chords", "instruments", "tracks", "fx"},
            where, error))
        return Result::Fail(error);
    MusicRecipe r;
    try {
        r.name = j.value("name", std::string());
        r.comment = j.value("comment", std::string());
        if (j.contains("chords")) r.chords = j["chords"].get<std::vector<std::string>>();
    } catch (const json::exception& e) {
        return Result::Fail(where + ": " + e.what());
    }
    if (!recipe_json::Number(j, "bpm", r.bpm, error) ||
        !recipe_json::Number(j, "beatsPerBar", r.beatsPerBar, error) ||
        !recipe_json::Number(j, "stepsPerBeat", r.stepsPerBeat, error) ||
        !recipe_json::Number(j, "bars", r.bars, error) || !recipe_json::Number(j, "swing", r.swing, error) ||
        !recipe_json::Number(j, "rmsDb", r.rmsDb, error) ||
        !recipe_json::Number(j, "ceilingDb", r.ceilingDb, error) ||
        !recipe_json::Number(j, "compressRatio", r.compressRatio, error) ||
        !recipe_json::Number(j, "compressDb", r.compressDb, error))
        return Result::Fail(where + ": " + error);
    // The step counts are bounded so a typo cannot make the loop hours long (or its steps overflow).
    if (r.bpm < 40 || r.bpm > 240 || r.beatsPerBar < 1 || r.beatsPerBar > kMaxBeatsPerBar ||
        r.stepsPerBeat < 1 || r.stepsPerBeat > kMaxStepsPerBeat || r.bars < 1 || r.bars > kMaxBars ||
        r.swing < 0 || r.swing > 0.5 || r.ceilingDb > 0 || r.compressRatio < 1 || r.compressRatio > 20)
        return Result::Fail(where + ": tempo, bar, swing or ceiling out of range");
    // Every field can be in range and the loop still too long: 64 bars of 16 beats at 40 bpm last
    // 1536 seconds. LoopSeconds divides by bpm and stepsPerBeat, so it must follow the range
    // check.
    if (r.LoopSeconds() > kMaxLoopSeconds)
        return Result::Fail(where + ": the loop is longer than ten minutes");
    std::vector<Chord> chords;
    for (const std::string& c : r.chords) {
        Chord chord;
        if (!ParseChord(c, chord)) return Result::Fail(where + ": unknown chord \"" + c + "\"");
        chords.push_back(chord);
    }
    if (!j.contains("instruments") || !j["instruments"].is_object())
        return Result::Fail(where + ": \"instruments\" must be an object of layer arrays");
    for (auto it = j["instruments"].begin(); it != j["instruments"].end(); ++it) {
        if (!it.value().is_array() || it.value().empty())
            return Result::Fail(where + ": instrument \"" + it.key() +
                                "\" must be a non-empty array of layers");
        auto& layers = r.instruments[it.key()];
        for (const json& lj : it.value()) {
            LayerSpec layer;
            if (!recipe_json::ParseLayer(lj, layer, error))
                return Result::Fail(where + ": instrument \"" + it.key() + "\": " + error);
            layers.push_back(std::move(layer));
        }
    }
    if (!j.contains("tracks") || !j["tracks"].is_array() || j["tracks"].empty())
        return Result::Fail(where + ": \"tracks\" must be a non-empty array");
    for (const json& tj : j["tracks"]) {
        if (!recipe_json::OnlyKeys(
                tj, {"instrument", "gain", "gate", "transpose", "pattern", "patterns", "comment"}, "a track",
                error))
            return Result::Fail(where + ": " + error);
        MusicTrack track;
        std::vector<std::string> patterns;
        int transpose = 0;
        try {
            track.instrument = tj.at("instrument").get<std::string>();
            if (tj.contains("pattern")) patterns.push_back(tj["pattern"].get<std::string>());
            // When both keys are given, "patterns" replaces the single "pattern".
            if (tj.contains("patterns")) patterns = tj["patterns"].get<std::vector<std::string>>();
        } catch (const json::exception& e) {
            return Result::Fail(where + ": a track: " + e.what());
        }
        if (!recipe_json::Number(tj, "gain", track.gain, error) ||
            !recipe_json::Number(tj, "gate", track.gate, error) ||
            !recipe_json::Number(tj, "transpose", transpose, error))
            return Result::Fail(where + ": a track: " + error);
        if (!r.instruments.count(track.instrument))
            return Result::Fail(where + ": a track plays the unknown instrument \"" + track.instrument +
                                "\"");
        // Also catches an empty "patterns" array, which would make ParsePatterns take a remainder
        // by zero.
        if (patterns.empty()) return Result::Fail(where + ": a track has no pattern");
        if (!ParsePatterns(patterns, chords, r, track, transpose, error))
            return Result::Fail(where + ": track \"" + track.instrument + "\": " + error);
        r.tracks.push_back(std::move(track));
    }
    // Echo time is written in beats so it follows the tempo; at 120 bpm a beat is 0.5 seconds.
    if (j.contains("fx") && !recipe_json::ParseEffects(j["fx"], r.fx, true, 60.0 / r.bpm, error))
        return Result::Fail(where + ": " + error);
    return Result::Ok(std::move(r));
}

SynthResult<MusicRecipe> MusicRecipe::Load(const std::string& path) {
    std::string text, error;
    if (!recipe_json::ReadTextFile(path, text, error)) return SynthResult<MusicRecipe>::Fail(error);
    auto result = Parse(text, path);
    // A recipe without a name takes its file's: "theme.json" becomes "theme".
    if (result.ok() && result.value.name.empty())
        result.value.name = std::filesystem::path(path).stem().string();
    return result;
}

}  // namespace eng
