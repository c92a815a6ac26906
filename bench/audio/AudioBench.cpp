// Cost of making the game's sound: every one-shot, each music loop, and reading a cached loop.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/audio/synth/MusicRecipe.h"
#include "engine/audio/synth/SoundRecipe.h"
#include "engine/audio/synth/SoundSynth.h"
#include "engine/audio/synth/WavFile.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = PG_CONTENT_DIR;
// The benchmark argument indexes this table, so DenseRange(0, 4) below, both ends included, has to
// cover exactly its five entries.
const char* const kLoops[] = {"mainMenuBG", "soccerBG", "pinataPanicBG", "deadlySeaBG", "painttheworldBG"};

void BM_RenderEverySound(benchmark::State& state) {
    std::vector<eng::SoundRecipe> recipes;
    // Loading stays outside the timed loop. A recipe that fails to load is left out, so the sounds
    // counter tells how many are really measured.
    for (const auto& e : fs::directory_iterator(kContent / "sounds"))
        if (auto r = eng::SoundRecipe::Load(e.path().string()); r.ok()) recipes.push_back(r.value);
    // One iteration renders the whole set, so the reported time is for all sounds together, not
    // for one.
    for (auto _ : state)
        for (const auto& r : recipes) benchmark::DoNotOptimize(eng::SoundSynth::Render(r).samples.data());
    state.counters["sounds"] = static_cast<double>(recipes.size());
}
BENCHMARK(BM_RenderEverySound)->Unit(benchmark::kMillisecond);

void BM_RenderLoop(benchmark::State& state) {
    const std::string name = kLoops[state.range(0)];
    auto r = eng::MusicRecipe::Load((kContent / "music" / (name + ".json")).string());
    if (!r.ok()) {
        // Returns before the timed loop, so a loop that will not load shows as an error and not as
        // a time.
        state.SkipWithError(r.error.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(eng::SoundSynth::RenderLoop(r.value).samples.data());
    state.SetLabel(name);
    state.counters["loopSeconds"] = r.value.LoopSeconds();
}
BENCHMARK(BM_RenderLoop)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_ReadCachedLoop(benchmark::State& state) {
    auto r = eng::MusicRecipe::Load((kContent / "music" / "mainMenuBG.json").string());
    const std::string path = (fs::temp_directory_path() / "audio_bench_loop.wav").string();
    // Rendered and written once before timing, so an iteration pays only for reading the file
    // back.
    eng::WavFile::Write(path, eng::SoundSynth::RenderLoop(r.value));
    for (auto _ : state) benchmark::DoNotOptimize(eng::WavFile::Read(path).value.samples.data());
    fs::remove(path);
}
BENCHMARK(BM_ReadCachedLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
