/*
 * Synthesizes a layer's notes and adds them to a shared buffer. Render settles pitch, hold and
 * gain, then calls RenderOne once, or once per arpeggio step. RenderOne fills a temporary voice
 * from oscillator and envelope, filters it if asked, and adds it to the mix. Each note gets its
 * own oscillator, envelope and filter, so overlapping notes share nothing but the buffer.
 */
#include "engine/audio/synth/LayerRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/synth/Pitch.h"

namespace eng {

namespace {

double HeldLength(const LayerSpec& layer, const NoteOn& note) {
    return layer.length >= 0.0 ? layer.length : note.hold;
}

void RenderOne(const LayerSpec& layer, double pitch, double hold, float gain, double start,
               std::vector<float>& mix, int sampleRate, bool wrap) {
    const Envelope env(layer.env, hold);
    const size_t count = static_cast<size_t>(std::ceil(env.Length() * sampleRate));
    if (count == 0 || mix.empty()) return;
    std::vector<float> voice(count);
    Oscillator osc(layer.wave, layer.duty, layer.seed);
    const double sr = sampleRate;
    // With no sweep time set, the sweep spans the hold; the 1 ms floor keeps the division by
    // sweepTime finite when hold is 0.
    const double sweepTime = layer.sweepTime > 0.0 ? layer.sweepTime : std::max(hold, 1e-3);
    const double total = std::max(env.Length(), 1e-3);
    double modPhase = 0.0;
    const bool bends = layer.sweepSemis != 0.0 || layer.vibSemis != 0.0;
    const double steadyHz = MidiToHz(pitch);
    double hz = steadyHz;
    constexpr size_t kPitchBlock = 8;  // a bending pitch is re-evaluated every 8 samples (0.2 ms)
    for (size_t i = 0; i < count; ++i) {
        const double t = i / sr;
        if (bends && i % kPitchBlock == 0) {
            double m = pitch;
            if (layer.sweepSemis != 0.0) {
                const double u = std::min(t / sweepTime, 1.0);
                // Shape 2 at a quarter of the time gives 0.25^(1/2) = 0.5, so half the bend is
                // already done.
                m += layer.sweepSemis * (layer.sweepShape == 1.0 ? u : std::pow(u, 1.0 / layer.sweepShape));
            }
            if (layer.vibSemis != 0.0)
                m += layer.vibSemis * std::sin(2.0 * std::numbers::pi * layer.vibRate * t);
            hz = MidiToHz(m);
        }
        double phaseMod = 0.0;
        if (layer.fmRatio > 0.0) {
            const double u = std::min(t / total, 1.0);
            const double index = layer.fmIndexTo >= 0.0
                                     ? layer.fmIndex + (layer.fmIndexTo - layer.fmIndex) * u
                                     : layer.fmIndex;
            // The index is in radians; dividing by 2 pi turns the offset into cycles, the unit of
            // modPhase.
            phaseMod = index * std::sin(2.0 * std::numbers::pi * modPhase) / (2.0 * std::numbers::pi);
            modPhase += layer.fmRatio * hz / sr;
            modPhase -= std::floor(modPhase);
        }
        voice[i] = osc.Next(hz, sr, phaseMod) * env.At(t) * gain;
    }
    if (layer.filter.on) {
        const FilterSpec& f = layer.filter;
        const double baseHz = f.track ? MidiToHz(pitch) : 1.0;
        const double from = f.freq * baseHz;
        const double to = (f.freqTo > 0.0 ? f.freqTo : f.freq) * baseHz;
        Biquad biquad(f.type, from, f.q, sr, f.gainDb);
        constexpr size_t kBlock = 32;  // coefficients follow a sweep every 32 samples
        for (size_t i = 0; i < count; ++i) {
            if (from != to && i % kBlock == 0) {
                const double u = std::min(i / sr / total, 1.0);
                // Sweeps by equal ratios, not equal steps: from 400 to 1600 Hz, halfway is 800 Hz.
                biquad.Set(f.type, from * std::pow(to / from, u), f.q, sr, f.gainDb);
            }
            voice[i] = biquad.Process(voice[i]);
        }
    }
    const long long n = static_cast<long long>(mix.size());
    long long first = std::llround(start * sr);
    // In C++ the remainder keeps the sign, so a start before 0 needs the second step: -3 in a loop
    // of 10 becomes 7.
    if (wrap) first = ((first % n) + n) % n;
    for (size_t i = 0; i < count; ++i) {
        long long j = first + static_cast<long long>(i);
        if (j >= n) {
            if (!wrap) break;
            j %= n;
        }
        // Without wrap, a voice that starts before the buffer loses its early samples.
        if (j >= 0) mix[static_cast<size_t>(j)] += voice[i];
    }
}

}  // namespace

double LayerRenderer::Length(const LayerSpec& layer, const NoteOn& note) {
    // Four arpeggio notes have three gaps between their starts. The 3 ms release floor below
    // matches Envelope's.
    const double runs = layer.arp.empty() ? 0.0 : static_cast<double>(layer.arp.size() - 1);
    return layer.at + runs * layer.every + HeldLength(layer, note) + std::max(0.003f, layer.env.release);
}

void LayerRenderer::Render(const LayerSpec& layer, const NoteOn& note, std::vector<float>& mix,
                           int sampleRate, bool wrap) {
    // MIDI 0 counts as a pitch of the layer's own; a negative value defers to the note.
    const double pitch = (layer.midi >= 0.0 ? layer.midi : note.midi) + layer.semis;
    const double hold = HeldLength(layer, note);
    const float gain = layer.gain * note.velocity;
    if (layer.arp.empty()) {
        RenderOne(layer, pitch, hold, gain, note.start + layer.at, mix, sampleRate, wrap);
        return;
    }
    for (size_t k = 0; k < layer.arp.size(); ++k) {
        // Layer gain 0.8, step -0.3 and velocity 0.5 give 0.4, 0.25, 0.1, then 0: the floor stops
        // a long fade from turning into a negative, inverted gain.
        const float g = std::max(0.0f, gain + static_cast<float>(layer.arpGainStep * k) * note.velocity);
        RenderOne(layer, pitch + layer.arp[k], hold, g, note.start + layer.at + k * layer.every, mix,
                  sampleRate, wrap);
    }
}

}  // namespace eng
