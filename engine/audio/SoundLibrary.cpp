/*
 * Turns names into shared audio clips and keeps them in one in-memory map. Sound renders its
 * recipe on first request. Music first looks for a rendered loop on disk, under a file name that
 * holds a hash of the recipe text, and otherwise renders the loop and tries to store it there.
 * VoiceLines reads a list and loads ready-made WAV files. Clips already made are not tied to the
 * folders, so set the folders before asking for clips, or call ClearCache after a change.
 */
#include "engine/audio/SoundLibrary.h"

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/synth/MusicRecipe.h"
#include "engine/audio/synth/SoundRecipe.h"
#include "engine/audio/synth/SoundSynth.h"
#include "engine/audio/synth/WavFile.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#ifndef PG_VOICE_DIR
#define PG_VOICE_DIR "voice"
#endif
#ifndef PG_AUDIO_CACHE_DIR
#define PG_AUDIO_CACHE_DIR ""
#endif

namespace eng {

namespace fs = std::filesystem;

namespace {

// Bumped whenever the synthesizer's output changes, so cached loops are rendered again.
constexpr const char* kSynthVersion = "synth-2";

struct Dirs {
    std::string content;  // empty: the game's content folder (Resources)
    std::string voice = PG_VOICE_DIR;
    std::string cache = PG_AUDIO_CACHE_DIR;
};
Dirs& dirs() {
    static Dirs d;
    return d;
}
// One map for all three kinds, told apart by prefix: "sound:tap" and "music:tap" are separate
// entries. It shares ownership, so a clip stays alive here until ClearCache. No lock guards it, so
// calls must not overlap across threads.
std::map<std::string, std::shared_ptr<AudioClip>>& clips() {
    static std::map<std::string, std::shared_ptr<AudioClip>> c;
    return c;
}

// Reads in binary so the hash in Music covers the file's exact bytes; when the file cannot be
// opened, out is left as it was.
bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Each byte is mixed in by XOR, then by a multiply that wraps modulo 2^64. The result is part of
// the cache file names, so changing either constant orphans the loops cached before.
uint64_t Fnv1a(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Names come from the game's tables, but they also become file names: letters and digits only.
bool PlainName(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    // Plain ranges, not isalnum, keep the answer independent of the locale. Dots, slashes and
    // underscores fail, so a name stays one path component.
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// A loop held only while it plays reads its cache file again (a few ms), or renders its recipe
// when the file has gone since.
AudioClip::Reload CachedLoop(std::string cached, std::string recipeText, std::string path, std::string name) {
    return [cached = std::move(cached), recipeText = std::move(recipeText), path = std::move(path),
            name = std::move(name)](PcmBuffer& out) {
        auto pcm = WavFile::Read(cached);
        if (pcm.ok() && pcm.value.sampleRate == PcmBuffer::kDefaultRate && !pcm.value.samples.empty()) {
            out = std::move(pcm.value);
            return true;
        }
        // This fallback fills out but writes no file, so later reloads render again while the file
        // is missing.
        auto recipe = MusicRecipe::Parse(recipeText, path);
        if (!recipe.ok()) return false;
        if (recipe.value.name.empty()) recipe.value.name = name;
        out = SoundSynth::RenderLoop(recipe.value);
        return true;
    };
}

}  // namespace

void SoundLibrary::SetContentDir(std::string dir) {
    dirs().content = std::move(dir);
}
void SoundLibrary::SetVoiceDir(std::string dir) {
    dirs().voice = std::move(dir);
}
void SoundLibrary::SetCacheDir(std::string dir) {
    dirs().cache = std::move(dir);
}
std::string SoundLibrary::contentDir() {
    return dirs().content.empty() ? Resources::ContentRoot().string() : dirs().content;
}
const std::string& SoundLibrary::voiceDir() {
    return dirs().voice;
}
// Drops only the map's references: clips held elsewhere live on, and cache files on disk stay.
void SoundLibrary::ClearCache() {
    clips().clear();
}

std::shared_ptr<AudioClip> SoundLibrary::Sound(const std::string& name) {
    const std::string key = "sound:" + name;
    if (auto it = clips().find(key); it != clips().end()) return it->second;
    // Checked before a path is built. A rejected or failed name is not remembered, so the next
    // request tries and logs again.
    if (!PlainName(name)) {
        Log::Error("Audio: \"{}\" is not a sound name", name);
        return nullptr;
    }
    auto recipe = SoundRecipe::Load((fs::path(contentDir()) / "sounds" / (name + ".json")).string());
    if (!recipe.ok()) {
        Log::Error("Audio: sound {}: {}", name, recipe.error);
        return nullptr;
    }
    auto clip = AudioClip::Create(name, SoundSynth::Render(recipe.value));
    clips()[key] = clip;
    return clip;
}

std::shared_ptr<AudioClip> SoundLibrary::Music(const std::string& name) {
    const std::string key = "music:" + name;
    if (auto it = clips().find(key); it != clips().end()) return it->second;
    if (!PlainName(name)) {
        Log::Error("Audio: \"{}\" is not a music name", name);
        return nullptr;
    }
    const std::string path = (fs::path(contentDir()) / "music" / (name + ".json")).string();
    std::string text;
    if (!ReadFile(path, text)) {
        Log::Error("Audio: music {}: cannot open {}", name, path);
        return nullptr;
    }
    std::string cached;
    if (!dirs().cache.empty()) {
        // 16 hex digits plus the terminating null. Recipe text, synth version and sample rate all
        // feed the hash, so a change in one leads to a new file name and the old file is no longer
        // read.
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016llx",
                      static_cast<unsigned long long>(
                          Fnv1a(text + kSynthVersion + std::to_string(PcmBuffer::kDefaultRate))));
        cached = (fs::path(dirs().cache) / (name + "-" + hash + ".wav")).string();
        std::error_code ec;
        if (fs::exists(cached, ec)) {
            auto pcm = WavFile::Read(cached);
            // The same tests as in CachedLoop: a file of another rate or with no samples is
            // rendered again instead of played.
            if (pcm.ok() && pcm.value.sampleRate == PcmBuffer::kDefaultRate && !pcm.value.samples.empty()) {
                auto clip = AudioClip::CreateReloadable(name, pcm.value, CachedLoop(cached, text, path, name));
                clips()[key] = clip;
                return clip;
            }
            Log::Warning("Audio: cached loop {} is unreadable; rendering it again", cached);
        }
    }
    auto recipe = MusicRecipe::Parse(text, path);
    if (!recipe.ok()) {
        Log::Error("Audio: music {}: {}", name, recipe.error);
        return nullptr;
    }
    if (recipe.value.name.empty()) recipe.value.name = name;
    PcmBuffer pcm = SoundSynth::RenderLoop(recipe.value);
    if (!cached.empty()) {
        std::error_code ec;
        fs::create_directories(dirs().cache, ec);
        // Write beside (a name of this process), then rename: a run that stops half-way, or another
        // process caching the same loop at once, never leaves a broken cache file.
        const std::string part = cached + "." + std::to_string(getpid()) + ".part";
        if (WavFile::Write(part, pcm).ok()) fs::rename(part, cached, ec);
        if (ec) Log::Warning("Audio: cannot cache loop {}: {}", name, ec.message());
    }
    // Cached: every play reads the file, as every later run does.
    std::error_code ec;
    // Also true when an old file could not be replaced; a reload that cannot use it renders the
    // recipe. Without a file the clip gets no reload callback.
    auto clip = !cached.empty() && fs::exists(cached, ec)
                    ? AudioClip::CreateReloadable(name, pcm, CachedLoop(cached, text, path, name))
                    : AudioClip::Create(name, pcm);
    clips()[key] = clip;
    return clip;
}

std::vector<SoundLibrary::VoiceLine> SoundLibrary::VoiceLines() {
    std::vector<VoiceLine> out;
    const std::string path = (fs::path(contentDir()) / "voice" / "voicelines.json").string();
    std::string text;
    if (!ReadFile(path, text)) {
        Log::Error("Audio: cannot open {}", path);
        return out;
    }
    // The flags ask for no exceptions and allow comments in the file; a syntax error gives a
    // discarded value, tested next.
    const auto doc = nlohmann::json::parse(text, nullptr, false, true);
    if (doc.is_discarded() || !doc.contains("lines") || !doc["lines"].is_array()) {
        Log::Error("Audio: {} is not a voice-line list", path);
        return out;
    }
    for (const auto& line : doc["lines"]) {
        if (!line.is_object()) continue;
        VoiceLine v;
        v.type = line.value("type", std::string());
        v.mode = line.value("mode", std::string("PlayOnce"));
        const size_t count = line.contains("texts") && line["texts"].is_array() ? line["texts"].size() : 0;
        if (!PlainName(v.type) || count == 0) {
            Log::Error("Audio: {} has a line without a plain type or texts", path);
            continue;
        }
        for (size_t i = 0; i < count; ++i) {
            // Only the number of texts counts, not their words: type "goal" with three texts asks
            // for goal_0, goal_1 and goal_2.
            const std::string stem = v.type + "_" + std::to_string(i);
            const std::string key = "voice:" + stem;
            auto it = clips().find(key);
            if (it == clips().end()) {
                auto pcm = WavFile::Read((fs::path(dirs().voice) / (stem + ".wav")).string());
                // A variant that fails to load is skipped and the rest keep their order, so a
                // position in v.clips may differ from the text's index.
                if (!pcm.ok()) {
                    Log::Error("Audio: voice line {}: {}", stem, pcm.error);
                    continue;
                }
                it = clips().emplace(key, AudioClip::Create(stem, std::move(pcm.value))).first;
            }
            v.clips.push_back(it->second);
        }
        // A line with no loadable variant is dropped, so callers find at least one clip in each
        // entry.
        if (!v.clips.empty()) out.push_back(std::move(v));
    }
    return out;
}

}  // namespace eng
