#include "engine/audio/synth/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Biquad.h"
#include "engine/audio/synth/Compressor.h"
#include "engine/audio/synth/Echo.h"
#include "engine/audio/synth/LayerRenderer.h"
#include "engine/audio/synth/Limiter.h"
#include "engine/audio/synth/Reverb.h"

namespace eng {

namespace {

// Runs a per-sample effect over the buffer; on a loop the first pass only warms the effect's
// state, so the second pass starts with the tail of the loop's end already in it.
template <typename Fx>
void Apply(Fx& fx, std::vector<float>& samples, bool circular) {
    if (circular)
        for (float s : samples) fx.Tick(s);
    for (float& s : samples) s = fx.Tick(s);
}

struct HighPassFx {
    Biquad a, b;  // two sections: 24 dB per octave
    float Tick(float x) { return b.Process(a.Process(x)); }
};

void ApplyEffects(const EffectsSpec& fx, std::vector<float>& samples, int sampleRate, bool circular) {
    if (fx.highpass > 0.0) {
        HighPassFx hp{Biquad(Biquad::Type::HighPass, fx.highpass, 0.54, sampleRate),
                      Biquad(Biquad::Type::HighPass, fx.highpass, 1.31, sampleRate)};
        Apply(hp, samples, circular);
    }
    if (fx.echoDelay > 0.0 && fx.echoMix > 0.0) {
        Echo echo(fx.echoDelay, fx.echoFeedback, fx.echoMix, sampleRate);
        Apply(echo, samples, circular);
    }
    if (fx.reverbMix > 0.0) {
        Reverb reverb(fx.reverbRoom, fx.reverbDamp, fx.reverbMix, sampleRate);
        Apply(reverb, samples, circular);
    }
}

// A rendered loop is periodic, so any sample can be its first. Start it at the point nearest the
// downbeat where the level on both sides of the join is close to the loop's own and the step
// across the join is small: the loop then also plays without a bump when it repeats, and the
// seam cannot be told from any other moment of the music.
void AlignSeam(std::vector<float>& s, int sampleRate) {
    const size_t n = s.size();
    const size_t w = static_cast<size_t>(0.05 * sampleRate);
    if (n < 4 * w) return;
    // Running sums of squares over three laps: a window that crosses the join, on either side of
    // any offset of the middle lap, stays inside.
    std::vector<double> prefix(3 * n + 1, 0.0);
    for (size_t i = 0; i < 3 * n; ++i) prefix[i + 1] = prefix[i] + static_cast<double>(s[i % n]) * s[i % n];
    const double whole = prefix[n] / n;
    if (whole <= 0.0) return;
    const auto levelDb = [&](size_t from) {  // window [from, from + w), from in the middle lap
        return 10.0 * std::log10(std::max((prefix[from + w] - prefix[from]) / w, 1e-20) / whole);
    };
    double bestScore = 1e9;
    size_t best = 0;
    for (size_t k = 0; k < n; ++k) {
        // Visit offsets in order of distance from the downbeat: 0, +1, -1, +2, -2, ...
        const size_t half = (k + 1) / 2;
        const size_t o = k % 2 == 1 ? half : (n - half) % n;
        const double start = levelDb(o + n), end = levelDb(o + n - w);
        const double jump = std::fabs(s[o] - s[(o + n - 1) % n]);
        const double score = std::max(std::fabs(start), std::fabs(end)) / 2.0 + jump / 0.004;
        if (std::fabs(start) < 2.0 && std::fabs(end) < 2.0 && jump < 0.004) {
            best = o;
            break;
        }
        if (score < bestScore) bestScore = score, best = o;
    }
    std::rotate(s.begin(), s.begin() + static_cast<long>(best), s.end());
}

}  // namespace

PcmBuffer SoundSynth::Render(const SoundRecipe& recipe, int sampleRate) {
    PcmBuffer out;
    out.sampleRate = sampleRate;
    double length = 0.0;
    const NoteOn note{};
    for (const LayerSpec& layer : recipe.layers)
        length = std::max(length, LayerRenderer::Length(layer, note));
    const bool hasTail = recipe.fx.echoDelay > 0.0 || recipe.fx.reverbMix > 0.0;
    if (hasTail) length += std::max(0.0, recipe.tail);
    out.samples.assign(static_cast<size_t>(std::ceil(length * sampleRate)) + 1, 0.0f);
    for (const LayerSpec& layer : recipe.layers)
        LayerRenderer::Render(layer, note, out.samples, sampleRate, false);
    ApplyEffects(recipe.fx, out.samples, sampleRate, false);

    // Trim what has fallen 60 dB below the peak, then fade the last 4 ms so the cut is silent.
    const float floor = out.Peak() * 0.001f;
    size_t end = out.samples.size();
    while (end > 1 && std::fabs(out.samples[end - 1]) < floor) --end;
    out.samples.resize(end);
    const size_t fade = std::min(out.samples.size(), static_cast<size_t>(0.004 * sampleRate));
    for (size_t i = 0; i < fade; ++i) out.samples[out.samples.size() - 1 - i] *= static_cast<float>(i) / fade;
    out.NormalizePeak(recipe.peakDb);
    return out;
}

PcmBuffer SoundSynth::RenderLoop(const MusicRecipe& recipe, int sampleRate) {
    PcmBuffer out;
    out.sampleRate = sampleRate;
    const size_t total = static_cast<size_t>(std::llround(recipe.LoopSeconds() * sampleRate));
    out.samples.assign(std::max<size_t>(total, 1), 0.0f);
    const double step = recipe.StepSeconds();
    for (const MusicTrack& track : recipe.tracks) {
        const auto& layers = recipe.instruments.at(track.instrument);
        for (const MusicNote& n : track.notes) {
            NoteOn on;
            // Swing delays every second step of a pair.
            on.start = (n.step + ((n.step % 2 == 1) ? recipe.swing : 0.0)) * step;
            on.midi = n.midi >= 0.0 ? n.midi : 60.0;
            on.hold = std::max(0.01, n.steps * step * track.gate);
            on.velocity = n.velocity * track.gain;
            for (const LayerSpec& layer : layers)
                LayerRenderer::Render(layer, on, out.samples, sampleRate, true);
        }
    }
    ApplyEffects(recipe.fx, out.samples, sampleRate, true);
    if (recipe.compressRatio > 1.0) {
        const double level = ToDb(out.Rms());
        Compressor bus(level + recipe.compressDb, recipe.compressRatio, 0.005, 0.15, 0.0, sampleRate);
        Apply(bus, out.samples, true);
    }
    const double rms = out.Rms();
    if (rms > 1e-9) out.Scale(static_cast<float>(FromDb(recipe.rmsDb) / rms));
    Limiter(recipe.ceilingDb, 0.004, 0.12).Process(out.samples, sampleRate, true);
    AlignSeam(out.samples, sampleRate);
    return out;
}

}  // namespace eng
