// The synthesizer's building blocks: envelopes, the limiter, WAV files, recipes and patterns.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "engine/audio/synth/Envelope.h"
#include "engine/audio/synth/Limiter.h"
#include "engine/audio/synth/MusicRecipe.h"
#include "engine/audio/synth/Pitch.h"
#include "engine/audio/synth/SoundRecipe.h"
#include "engine/audio/synth/SoundSynth.h"
#include "engine/audio/synth/WavFile.h"

namespace eng {
namespace {

TEST(Envelope, StartsSilentRisesSoftlyHoldsAndReleasesToSilence) {
    const Envelope env(Adsr{0.01f, 0.05f, 0.5f, 0.1f}, 0.2);
    EXPECT_FLOAT_EQ(env.At(0.0), 0.0f);
    EXPECT_LT(env.At(0.001), 0.05f);  // soft: the first millisecond stays low
    float last = 0.0f;
    for (double t = 0.0005; t < 0.01; t += 0.0005) {
        EXPECT_GT(env.At(t), last) << t;
        last = env.At(t);
    }
    EXPECT_NEAR(env.At(0.0100001), 1.0f, 1e-3);
    EXPECT_NEAR(env.At(0.15), 0.5f, 1e-6);
    EXPECT_NEAR(env.At(0.2), 0.5f, 1e-6);
    EXPECT_LT(env.At(0.25), 0.5f);
    EXPECT_FLOAT_EQ(env.At(env.Length()), 0.0f);
}

TEST(Limiter, KeepsEveryPeakUnderTheCeilingAndLeavesQuietPartsAlone) {
    const int rate = 44100;
    std::vector<float> s(rate);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * 220 * i / rate));
    s[0] = 3.0f;  // at the join of a loop
    s[rate / 2] = -2.5f;
    const std::vector<float> dry = s;
    Limiter(-1.0, 0.004, 0.05).Process(s, rate, /*circular=*/true);
    const float ceiling = static_cast<float>(std::pow(10.0, -1.0 / 20.0));
    for (float v : s) ASSERT_LE(std::fabs(v), ceiling + 1e-6f);
    EXPECT_FLOAT_EQ(s[rate / 4], dry[rate / 4]);  // far from both peaks: untouched
    // The duck before the peak at the start wraps around to the loop's end.
    EXPECT_LT(std::fabs(s[rate - 20]), std::fabs(dry[rate - 20]) * 0.9f + 1e-6f);
}

TEST(WavFile, RoundTripsAndRejectsWhatItCannotRead) {
    PcmBuffer pcm;
    pcm.samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
    const std::string path =
        (std::filesystem::temp_directory_path() / "audio_synth_tests_roundtrip.wav").string();
    ASSERT_TRUE(WavFile::Write(path, pcm).ok());
    auto back = WavFile::Read(path);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.value.sampleRate, 44100);
    ASSERT_EQ(back.value.samples.size(), pcm.samples.size());
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        EXPECT_NEAR(back.value.samples[i], pcm.samples[i], 1.0 / 32000);
    std::filesystem::remove(path);

    EXPECT_FALSE(WavFile::Decode("not a wave file at all", "junk").ok());
    EXPECT_FALSE(WavFile::Read("/nonexistent/x.wav").ok());
    // A header cut short after "WAVE" has no fmt chunk.
    EXPECT_FALSE(WavFile::Decode(std::string("RIFF\x04\0\0\0WAVE", 12), "short").ok());
}

TEST(Pitch, ReadsNoteNames) {
    double m = 0;
    ASSERT_TRUE(ParseNoteName("A4", m));
    EXPECT_EQ(m, 69);
    ASSERT_TRUE(ParseNoteName("C#5", m));
    EXPECT_EQ(m, 73);
    ASSERT_TRUE(ParseNoteName("Bb3", m));
    EXPECT_EQ(m, 58);
    EXPECT_FALSE(ParseNoteName("H2", m));
    EXPECT_FALSE(ParseNoteName("C", m));
    ASSERT_TRUE(ParseNoteName("Cb-1", m));  // the lowest octave spelled out
    EXPECT_EQ(m, -1);
    // An octave of more than two digits is no note (the fuzzer's "C10000000000" overflowed an int).
    EXPECT_FALSE(ParseNoteName("C100", m));
    EXPECT_FALSE(ParseNoteName("C10000000000", m));
    EXPECT_NEAR(MidiToHz(69), 440.0, 1e-9);
}

struct BadRecipe {
    const char* json;
    const char* mentions;
};

TEST(SoundRecipe, RefusesRecipesThatDoNotFitAndSaysWhy) {
    const BadRecipe cases[] = {
        {"{", "not valid JSON"},
        {R"({"layers":[{"wave":"sine","note":"C5","length":0.1,"lenght":2}]})", "lenght"},
        {R"({"layers":[{"wave":"sine","note":"C5"}]})", "length"},
        {R"({"layers":[{"wave":"violin","note":"C5","length":0.1}]})", "wave"},
        {R"({"layers":[{"wave":"sine","note":"X9","length":0.1}]})", "note"},
        {R"({"layers":[{"wave":"sine","length":0.1}]})", "note"},
        {R"({"peakDb":3,"layers":[{"wave":"sine","note":"C5","length":0.1}]})", "peakDb"},
        {R"({"layers":[]})", "layers"},
        // Numbers the field's type cannot hold: converting them was undefined behaviour.
        {R"({"layers":[{"wave":"noise","length":0.1,"seed":-5.5}]})", "seed"},
        {R"({"layers":[{"wave":"sine","note":"C5","length":0.1,"gain":1e300}]})", "gain"},
        // Durations no buffer could hold were accepted and only failed when the sound was rendered.
        {R"({"layers":[{"wave":"sine","note":"C5","length":1e9}]})", "longer"},
        {R"({"layers":[{"wave":"sine","note":"C5","length":0.1,"arp":[0,1],"every":1e9}]})", "longer"},
        {R"({"tail":1e9,"layers":[{"wave":"sine","note":"C5","length":0.1}]})", "tail"},
    };
    for (const auto& c : cases) {
        auto r = SoundRecipe::Parse(c.json, "test");
        EXPECT_FALSE(r.ok()) << c.json;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

TEST(MusicRecipe, ResolvesChordTonesHoldsAndAccents) {
    const char* json = R"({
      "bpm": 120, "bars": 2, "beatsPerBar": 1, "stepsPerBeat": 4, "chords": ["Am", "G"],
      "instruments": {"keys": [{"wave": "sine"}], "kick": [{"wave": "sine", "note": "C2", "length": 0.05}]},
      "tracks": [
        {"instrument": "keys", "pattern": "r3+t3+f3 - . C5?"},
        {"instrument": "kick", "pattern": "x . o ."}
      ]})";
    auto r = MusicRecipe::Parse(json, "test");
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& keys = r.value.tracks[0].notes;
    ASSERT_EQ(keys.size(), 8u);
    EXPECT_EQ(keys[0].midi, 57);  // A3
    EXPECT_EQ(keys[1].midi, 60);  // C4, the minor third
    EXPECT_EQ(keys[2].midi, 64);  // E4
    EXPECT_EQ(keys[0].steps, 2);  // held by "-"
    EXPECT_EQ(keys[3].midi, 72);
    EXPECT_LT(keys[3].velocity, 1.0f);
    EXPECT_EQ(keys[4].midi, 55);  // bar 2: G3
    EXPECT_EQ(keys[5].midi, 59);  // B3, the major third
    EXPECT_EQ(keys[4].step, 4);
    const auto& kick = r.value.tracks[1].notes;
    ASSERT_EQ(kick.size(), 4u);
    EXPECT_LT(kick[1].velocity, kick[0].velocity);
    EXPECT_DOUBLE_EQ(r.value.LoopSeconds(), 1.0);
}

TEST(MusicRecipe, RefusesBrokenPatterns) {
    const BadRecipe cases[] = {
        {R"({"instruments":{"k":[{}]},"tracks":[{"instrument":"k","pattern":"x . ."}]})", "steps"},
        {R"({"instruments":{"k":[{}]},"tracks":[{"instrument":"drum","pattern":"x"}]})", "drum"},
        {R"({"chords":["Q"],"instruments":{"k":[{}]},"tracks":[{"instrument":"k","pattern":"x"}]})", "chord"},
        {R"({"beatsPerBar":1,"stepsPerBeat":1,"instruments":{"k":[{}]},"tracks":[{"instrument":"k","pattern":"zz"}]})",
         "zz"},
        // A typo in the bar count made the parse run for minutes; an int field given 1e10 was
        // converted with undefined behaviour.
        {R"({"bars":2000000000,"instruments":{"k":[{}]},"tracks":[{"instrument":"k","pattern":"x"}]})",
         "range"},
        {R"({"stepsPerBeat":1e10,"instruments":{"k":[{}]},"tracks":[{"instrument":"k","pattern":"x"}]})",
         "stepsPerBeat"},
        {R"({"instruments":{"k":[{}]},"tracks":[{"instrument":"k","transpose":1e12,"pattern":"x"}]})",
         "transpose"},
        {R"({"bpm":40,"bars":64,"beatsPerBar":16,"instruments":{"k":[{}]},
             "tracks":[{"instrument":"k","pattern":"x"}]})",
         "ten minutes"},
    };
    for (const auto& c : cases) {
        auto r = MusicRecipe::Parse(c.json, "test");
        EXPECT_FALSE(r.ok()) << c.json;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

TEST(SoundSynth, RendersTheSameSamplesEveryTime) {
    // The loop cache relies on it, and so do seeded noise layers.
    auto r = SoundRecipe::Parse(R"({"layers":[{"wave":"noise","length":0.05},
                                             {"wave":"saw","note":"E5","length":0.05,"sweep":-5}]})",
                                "t");
    ASSERT_TRUE(r.ok()) << r.error;
    const PcmBuffer a = SoundSynth::Render(r.value), b = SoundSynth::Render(r.value);
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NEAR(a.PeakDb(), -3.0, 0.01);
}

}  // namespace
}  // namespace eng
