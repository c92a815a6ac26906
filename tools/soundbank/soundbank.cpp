// soundbank: renders every sound (content/sounds), music loop (content/music) and the built voice
// lines to WAV files, prints their length and peak, and can write the listing as Markdown.
//   soundbank --out DIR [--content DIR] [--voice DIR] [--doc FILE] [--check]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/synth/MusicRecipe.h"
#include "engine/audio/synth/SoundAnalysis.h"
#include "engine/audio/synth/SoundRecipe.h"
#include "engine/audio/synth/SoundSynth.h"
#include "engine/audio/synth/WavFile.h"

namespace fs = std::filesystem;

namespace {

// One rendered or loaded piece of audio. The samples stay in memory for the whole run, because the
// files, the table and the --check measurements are all made from them.
struct Entry {
    std::string kind;  // sound, music, voice
    std::string name;
    std::string about;  // the recipe's comment, or the words of a voice line
    eng::PcmBuffer pcm;
    // Covers loading the recipe as well as rendering it. Voice lines are only read, so theirs
    // stays 0.
    double renderMs = 0;
};

std::vector<fs::path> Files(const fs::path& dir, const std::string& ext) {
    std::vector<fs::path> out;
    std::error_code ec;
    // With the error code given, a missing folder yields an empty list instead of an exception.
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
    // Directory order is unspecified; sorting makes the listing and the table come out in the same
    // order each time.
    std::sort(out.begin(), out.end());
    return out;
}

// The steady clock can't jump when the system time is changed, so a duration is never negative.
double MsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void Usage() {
    std::fprintf(stderr, "usage: soundbank --out DIR [--content DIR] [--voice DIR] [--doc FILE] [--check]\n");
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out, content = PG_CONTENT_DIR, voice = PG_VOICE_DIR, doc;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but comes last matches no branch, so it ends in the usage
        // text like an unknown one.
        const bool hasValue = i + 1 < argc;
        if (a == "--out" && hasValue)
            out = argv[++i];
        else if (a == "--content" && hasValue)
            content = argv[++i];
        else if (a == "--voice" && hasValue)
            voice = argv[++i];
        else if (a == "--doc" && hasValue)
            doc = argv[++i];
        else if (a == "--check")
            check = true;
        else {
            Usage();
            return 2;
        }
    }
    if (out.empty()) {
        Usage();
        return 2;
    }
    // A file that can't be read or written is counted and the work goes on, so one run reports
    // every such failure; the total decides the exit code.
    int failures = 0;
    std::vector<Entry> entries;
    for (const auto& path : Files(content / "sounds", ".json")) {
        const auto t0 = std::chrono::steady_clock::now();
        auto recipe = eng::SoundRecipe::Load(path.string());
        if (!recipe.ok()) {
            std::fprintf(stderr, "error: %s\n", recipe.error.c_str());
            ++failures;
            continue;
        }
        // The name comes from the recipe, not from its file name, and later becomes the name of
        // the WAV file.
        Entry e{"sound", recipe.value.name, recipe.value.comment, eng::SoundSynth::Render(recipe.value), 0};
        e.renderMs = MsSince(t0);
        entries.push_back(std::move(e));
    }
    for (const auto& path : Files(content / "music", ".json")) {
        const auto t0 = std::chrono::steady_clock::now();
        auto recipe = eng::MusicRecipe::Load(path.string());
        if (!recipe.ok()) {
            std::fprintf(stderr, "error: %s\n", recipe.error.c_str());
            ++failures;
            continue;
        }
        // The tempo is cut to a whole number for the text: 127.9 shows as "127 BPM."
        Entry e{"music", recipe.value.name,
                recipe.value.comment + " " + std::to_string(static_cast<int>(recipe.value.bpm)) + " BPM.",
                eng::SoundSynth::RenderLoop(recipe.value), 0};
        e.renderMs = MsSince(t0);
        entries.push_back(std::move(e));
    }
    // The words of each voice line, from the list the build spoke.
    std::map<std::string, std::string> words;
    {
        std::ifstream in(content / "voice" / "voicelines.json");
        // Parses without exceptions and allows comments in the JSON. A missing or malformed list
        // leaves the map empty, and the voice lines are then listed without their words. This doc
        // hides the output path of the same name only inside the block.
        const auto doc = nlohmann::json::parse(in, nullptr, false, true);
        if (!doc.is_discarded() && doc.contains("lines"))
            for (const auto& line : doc["lines"]) {
                // Numbers the texts of a type from 0: type "win" with two texts gives the keys
                // "win_0" and "win_1". The WAV files must carry these names, less the extension,
                // for their words to be found.
                int i = 0;
                for (const auto& t : line.value("texts", nlohmann::json::array()))
                    words[line.value("type", std::string()) + "_" + std::to_string(i++)] =
                        "\"" + t.get<std::string>() + "\" (" + line.value("mode", std::string()) + ")";
            }
    }
    for (const auto& path : Files(voice, ".wav")) {
        auto pcm = eng::WavFile::Read(path.string());
        if (!pcm.ok()) {
            std::fprintf(stderr, "error: %s\n", pcm.error.c_str());
            ++failures;
            continue;
        }
        // Looking up a name that isn't in the list gives an empty description, so the recording is
        // still listed.
        entries.push_back(
            Entry{"voice", path.stem().string(), words[path.stem().string()], std::move(pcm.value), 0});
    }

    std::error_code ec;
    for (const char* sub : {"sounds", "music", "voice"}) fs::create_directories(out / sub, ec);
    std::string table =
        "| kind | name | length (s) | peak (dBFS) | what it is | file |\n|---|---|---|---|---|---|\n";
    for (const Entry& e : entries) {
        // Only "sound" differs from its folder's name; "music" and "voice" are used as they are.
        // These must match the three folders made above.
        const std::string sub = e.kind == "sound" ? "sounds" : e.kind;
        const fs::path file = out / sub / (e.name + ".wav");
        // A failed write is counted, but the entry still gets its row and its printed line, since
        // the samples are there to measure.
        const auto written = eng::WavFile::Write(file.string(), e.pcm);
        if (!written.ok()) {
            std::fprintf(stderr, "error: %s\n", written.error.c_str());
            ++failures;
        }
        char row[1024];
        std::snprintf(row, sizeof row, "| %s | `%s` | %.2f | %.1f | %s | %s/%s.wav |\n", e.kind.c_str(),
                      e.name.c_str(), e.pcm.Duration(), e.pcm.PeakDb(), e.about.c_str(), sub.c_str(),
                      e.name.c_str());
        table += row;
        std::printf("%-6s %-26s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  rendered in %7.1f ms\n",
                    e.kind.c_str(), e.name.c_str(), e.pcm.Duration(), e.pcm.PeakDb(), eng::ToDb(e.pcm.Rms()),
                    e.renderMs);
    }
    // The check prints figures for a person to judge; it sets no limits and leaves the failure
    // count unchanged.
    if (check) {
        std::vector<std::vector<double>> spectra;
        // Shares its indexes with spectra, so both must be filled together. The pointers refer
        // into entries, which must not grow from here on.
        std::vector<const Entry*> sounds;
        for (const Entry& e : entries)
            if (e.kind == "sound")
                sounds.push_back(&e), spectra.push_back(eng::SoundAnalysis::AverageSpectrum(e.pcm));
        std::printf("\nmost similar sound pairs (spectral correlation):\n");
        std::vector<std::pair<double, std::string>> pairs;
        // Starting j at i + 1 takes each pair once and never a sound with itself: 4 sounds give 6
        // pairs.
        for (size_t i = 0; i < sounds.size(); ++i)
            for (size_t j = i + 1; j < sounds.size(); ++j)
                pairs.push_back({eng::SoundAnalysis::SpectralCorrelation(spectra[i], spectra[j]),
                                 sounds[i]->name + " ~ " + sounds[j]->name});
        // Sorting through reverse iterators puts the highest correlation first; equal ones fall
        // back on the names, in descending order.
        std::sort(pairs.rbegin(), pairs.rend());
        for (size_t i = 0; i < std::min<size_t>(8, pairs.size()); ++i)
            std::printf("  %.3f  %s\n", pairs[i].first, pairs[i].second.c_str());
        std::printf("\nloop seams (first/last 50 ms vs loop RMS, jump at the join):\n");
        for (const Entry& e : entries) {
            if (e.kind != "music") continue;
            // The 0.05 is in seconds, the 50 ms named in the heading. Only music is measured, as
            // it is what gets played in a loop.
            const auto seam = eng::SoundAnalysis::MeasureSeam(e.pcm, 0.05);
            std::printf("  %-18s start %+5.2f dB  end %+5.2f dB  join %.4f  (largest step %.4f)\n",
                        e.name.c_str(), seam.startRmsDb, seam.endRmsDb, seam.joinJump, seam.maxStepJump);
        }
    }
    if (!doc.empty()) {
        // Replaces the whole document each time, so text added to it by hand is lost on the next
        // run. The introduction has to be changed here.
        std::ofstream md(doc);
        md << "# Sounds\n\n"
              "Every sound, music loop and voice line of the game, as the build makes them. Sounds and "
              "loops\n"
              "are rendered by our synthesizer from `content/sounds/*.json` and `content/music/*.json`; "
              "voice\n"
              "lines are spoken by espeak-ng at build time and shaped by the synthesizer\n"
              "(`content/voice/voicelines.json`).\n\n"
              "To listen: build, then run `build/<preset>/tools/soundbank/soundbank --out /tmp/bank` and "
              "play\n"
              "the WAV files under `/tmp/bank` (for example `play /tmp/bank/sounds/genericTap.wav` with "
              "sox).\n"
              "This table is written by `soundbank --out DIR --doc docs/sounds.md`.\n\n"
           << table;
    }
    std::printf("%zu files in %s, %d failures\n", entries.size(), out.string().c_str(), failures);
    return failures == 0 ? 0 : 1;
}
