/*
 * Shapes a speech recording in a fixed chain: resample, trim, level, filter, compress, double, add
 * room, trim again, fade and level. The order matters, since the compressor's threshold expects
 * the level set before it and the final peak can only be set once everything has been mixed. Shape
 * works on its own copy and builds its filters afresh, so calls share no state.
 */
#include "engine/audio/synth/VoiceShaper.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Biquad.h"
#include "engine/audio/synth/Compressor.h"
#include "engine/audio/synth/Resampler.h"
#include "engine/audio/synth/Reverb.h"

namespace eng {

namespace {

// Drops leading and trailing stretches quieter than 45 dB under the peak, keeping 10 ms of each.
void TrimSilence(PcmBuffer& pcm) {
    // 0.0056 is about -45 dB as an amplitude ratio.
    const float floor = pcm.Peak() * 0.0056f;
    const size_t n = pcm.samples.size();
    size_t first = 0, last = n;
    while (first < n && std::fabs(pcm.samples[first]) < floor) ++first;
    while (last > first && std::fabs(pcm.samples[last - 1]) < floor) --last;
    const size_t pad = static_cast<size_t>(0.01 * pcm.sampleRate);
    // Compared before subtracting, because an unsigned first - pad would wrap when the sound
    // starts within the first 10 ms.
    first = first > pad ? first - pad : 0;
    last = std::min(n, last + pad);
    pcm.samples = std::vector<float>(pcm.samples.begin() + static_cast<long>(first),
                                     pcm.samples.begin() + static_cast<long>(last));
}

// The ramps start from 0 at the outermost sample on both sides. A zero length skips its loop, so
// there is no division by zero, and lengths beyond the buffer are cut to it.
void Fade(std::vector<float>& s, size_t in, size_t out) {
    in = std::min(in, s.size());
    out = std::min(out, s.size());
    for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

}  // namespace

PcmBuffer VoiceShaper::Shape(const PcmBuffer& speech, const VoiceStyle& style, int sampleRate) {
    const double sr = sampleRate;
    PcmBuffer pcm = Resampler::Resample(speech, sampleRate, style.pitch);
    // Near-silence leaves here, before the levelling below would have to scale a peak of almost
    // nothing.
    if (pcm.Peak() < 1e-6f) return PcmBuffer{sampleRate, {}};
    TrimSilence(pcm);
    // A known peak makes the compressor's fixed -20 dB threshold act alike on quiet and loud
    // recordings.
    pcm.NormalizePeak(-6.0);

    // The speech was made at a lower rate: cut the images the upsampling mirrored above its band.
    if (speech.sampleRate * style.pitch < sampleRate) {
        // Speech at 22050 Hz with pitch 1.06 now reaches up to about 11687 Hz, so the cut lies a
        // little below, at about 10518 Hz.
        const double cut = 0.45 * speech.sampleRate * style.pitch;
        // Two second-order sections with these Q values make one fourth-order Butterworth filter,
        // 24 dB per octave.
        Biquad a(Biquad::Type::LowPass, cut, 0.54, sr), b(Biquad::Type::LowPass, cut, 1.31, sr);
        for (float& s : pcm.samples) s = b.Process(a.Process(s));
    }
    // EQ: lose the boom, add presence and air.
    Biquad hp(Biquad::Type::HighPass, 140.0, 0.707, sr);
    Biquad presence(Biquad::Type::Peaking, 3000.0, 0.9, sr, style.presenceDb);
    Biquad air(Biquad::Type::HighShelf, 7000.0, 0.707, sr, style.airDb);
    Compressor comp(-20.0, 4.0, 0.003, 0.08, 6.0, sampleRate);
    for (float& s : pcm.samples) s = comp.Tick(air.Process(presence.Process(hp.Process(s))));

    // Doubling: a copy a hair higher and a few milliseconds late.
    const size_t tail = static_cast<size_t>(0.25 * sr);
    // The extra quarter second of zeros gives the late copy and the reverb room to ring out.
    std::vector<float> mixed(pcm.samples.size() + tail, 0.0f);
    std::copy(pcm.samples.begin(), pcm.samples.end(), mixed.begin());
    if (style.doubleMix > 0.0) {
        // Made from the already filtered and compressed voice; a factor of 1.008 is about 14 cents
        // up.
        const PcmBuffer twin = Resampler::Resample(pcm, sampleRate, 1.008);
        const size_t lag = static_cast<size_t>(style.doubleDelay * sr);
        // The second bound drops whatever part of the copy a long delay would push past the
        // buffer.
        for (size_t i = 0; i < twin.samples.size() && i + lag < mixed.size(); ++i)
            mixed[i + lag] += twin.samples[i] * static_cast<float>(style.doubleMix);
    }
    if (style.reverbMix > 0.0) {
        Reverb room(0.25, 0.6, style.reverbMix, sampleRate);
        for (float& s : mixed) s = room.Tick(s);
    }
    pcm.samples = std::move(mixed);
    // Cut the room's tail where it has faded 50 dB.
    const float floor = pcm.Peak() * 0.0032f;
    size_t end = pcm.samples.size();
    while (end > 1 && std::fabs(pcm.samples[end - 1]) < floor) --end;
    pcm.samples.resize(end);
    // Fading after the cut brings the new last sample to 0, so the cut does not click.
    Fade(pcm.samples, static_cast<size_t>(0.003 * sr), static_cast<size_t>(0.01 * sr));
    pcm.NormalizePeak(style.peakDb);
    return pcm;
}

}  // namespace eng
