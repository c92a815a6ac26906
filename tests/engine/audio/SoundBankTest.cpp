// Every sound and music loop of content/: audible, never clipped, short, distinct; loops seamless.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/synth/MusicRecipe.h"
#include "engine/audio/synth/SoundAnalysis.h"
#include "engine/audio/synth/SoundRecipe.h"
#include "engine/audio/synth/SoundSynth.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Renders the JSON recipes of the content folder and measures the samples, so an unfit sound fails
// without anyone listening. The effects are rendered once and shared by the tests that go through
// them, while the music test loads and renders its loops itself. One more test checks the spectrum
// comparison on plain tones, since the search for lookalikes depends on it.
struct Rendered {
    std::string name;
    PcmBuffer pcm;
};

std::vector<fs::path> Recipes(const char* sub) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(fs::path(PG_CONTENT_DIR) / sub))
        if (e.path().extension() == ".json") out.push_back(e.path());
    // Directory order is unspecified; sorting keeps the order of sounds and failure messages the
    // same between runs.
    std::sort(out.begin(), out.end());
    return out;
}

// The static is filled on the first call, so a recipe that fails to load is reported in whichever
// test asks first, and is left out of the list.
const std::vector<Rendered>& Sounds() {
    static const std::vector<Rendered> sounds = [] {
        std::vector<Rendered> out;
        for (const auto& p : Recipes("sounds")) {
            auto r = SoundRecipe::Load(p.string());
            EXPECT_TRUE(r.ok()) << r.error;
            if (r.ok()) out.push_back({r.value.name, SoundSynth::Render(r.value)});
        }
        return out;
    }();
    return sounds;
}

TEST(SoundBank, EverySoundIsAudibleUnclippedShortAndStartsSoftly) {
    ASSERT_FALSE(Sounds().empty());
    for (const auto& s : Sounds()) {
        SCOPED_TRACE(s.name);
        // -20 dB is a tenth of full scale; staying below 0 dB keeps the peak under 1.0.
        EXPECT_GE(s.pcm.PeakDb(), -20.0);
        EXPECT_LT(s.pcm.PeakDb(), 0.0);
        EXPECT_GE(s.pcm.Duration(), 0.05);
        EXPECT_LE(s.pcm.Duration(), 3.0);
        // No click: the first sample is silent and the first millisecond stays well under the peak.
        EXPECT_LT(std::fabs(s.pcm.samples.front()), 0.01f);
        // Relative to the sound's own peak, so quiet sounds are held to the same shape: a peak of
        // 0.8 allows an RMS below 0.2 here.
        EXPECT_LT(s.pcm.Rms(0, 44), 0.25 * s.pcm.Peak());
        EXPECT_LT(std::fabs(s.pcm.samples.back()), 0.01f);
    }
}

TEST(SoundBank, NoTwoSoundsShareASpectrum) {
    std::vector<std::vector<double>> spectra;
    // Kept in the order of Sounds(), so the same index names the pair that fails.
    for (const auto& s : Sounds()) spectra.push_back(SoundAnalysis::AverageSpectrum(s.pcm));
    for (size_t i = 0; i < spectra.size(); ++i)
        for (size_t j = i + 1; j < spectra.size(); ++j)
            EXPECT_LE(SoundAnalysis::SpectralCorrelation(spectra[i], spectra[j]), 0.95)
                << Sounds()[i].name << " sounds like " << Sounds()[j].name;
}

TEST(SoundBank, SpectralCorrelationTellsSameFromDifferent) {
    // The measure itself: a sound against itself is 1, against an octave-apart tone far lower.
    auto tone = [](const char* note) {
        auto r = SoundRecipe::Parse(
            std::string(R"({"layers":[{"wave":"sine","length":0.3,"note":")") + note + "\"}]}", "t");
        return SoundAnalysis::AverageSpectrum(SoundSynth::Render(r.value));
    };
    EXPECT_NEAR(SoundAnalysis::SpectralCorrelation(tone("C5"), tone("C5")), 1.0, 1e-9);
    // C6 has twice the frequency of C5, so two pure sines share almost no energy.
    EXPECT_LT(SoundAnalysis::SpectralCorrelation(tone("C5"), tone("C6")), 0.2);
}

TEST(SoundBank, MusicLoopsAreBouncyAndSeamless) {
    const auto recipes = Recipes("music");
    ASSERT_FALSE(recipes.empty());
    for (const auto& p : recipes) {
        auto r = MusicRecipe::Load(p.string());
        ASSERT_TRUE(r.ok()) << r.error;
        SCOPED_TRACE(r.value.name);
        EXPECT_GE(r.value.bpm, 110.0);
        EXPECT_LE(r.value.bpm, 130.0);
        const PcmBuffer loop = SoundSynth::RenderLoop(r.value);
        EXPECT_GE(loop.Duration(), 8.0);
        EXPECT_LE(loop.Duration(), 60.0);
        // The rendered length may miss the recipe's by one sample at most, or repeats would drift
        // off the beat.
        EXPECT_NEAR(loop.Duration(), r.value.LoopSeconds(), 1.0 / loop.sampleRate);
        EXPECT_LT(loop.PeakDb(), 0.0);
        EXPECT_GE(loop.PeakDb(), -20.0);
        // Both ends may differ by 3 dB either way, about 1.4 times in amplitude, and the jump at
        // the join must stay under 0.01.
        const LoopSeam seam = SoundAnalysis::MeasureSeam(loop, 0.05);
        EXPECT_LE(std::fabs(seam.startRmsDb), 3.0);
        EXPECT_LE(std::fabs(seam.endRmsDb), 3.0);
        EXPECT_LT(seam.joinJump, 0.01);
    }
}

}  // namespace
}  // namespace eng
