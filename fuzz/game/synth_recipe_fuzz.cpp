// The synth's recipe JSON: one-shot sounds (content/sounds/NAME.json) and music loops
// (content/music/NAME.json).
// Input: a mode byte (bit 0: a music loop), then the JSON text.
// Beyond not crashing: a parse never throws, and a recipe it accepts can be rendered: every
// duration and level is a finite number, every layer and loop lasts a bounded time (what the
// renderer allocates), and every note of a loop starts inside the loop.
#include <cmath>
#include <string>

#include "engine/audio/synth/LayerRenderer.h"
#include "engine/audio/synth/MusicRecipe.h"
#include "engine/audio/synth/RecipeJson.h"
#include "engine/audio/synth/SoundRecipe.h"
#include "fuzz/game/FuzzCheck.h"

namespace {

bool Finite(double v) {
    return std::isfinite(v);
}

void CheckLayer(const eng::LayerSpec& l) {
    FUZZ_CHECK(Finite(l.at) && Finite(l.length) && Finite(l.midi) && Finite(l.semis) && Finite(l.sweepSemis));
    FUZZ_CHECK(Finite(l.sweepTime) && Finite(l.sweepShape) && Finite(l.gain) && Finite(l.duty));
    FUZZ_CHECK(Finite(l.env.attack) && Finite(l.env.decay) && Finite(l.env.sustain) && Finite(l.env.release));
    FUZZ_CHECK(Finite(l.fmRatio) && Finite(l.fmIndex) && Finite(l.fmIndexTo) && Finite(l.vibRate) &&
               Finite(l.vibSemis));
    FUZZ_CHECK(Finite(l.every) && Finite(l.arpGainStep));
    for (double step : l.arp) FUZZ_CHECK(Finite(step));
    // What the renderer allocates for it stays bounded.
    FUZZ_CHECK(eng::LayerRenderer::Length(l, eng::NoteOn{}) <= eng::recipe_json::kMaxLayerSeconds);
    if (l.filter.on)
        FUZZ_CHECK(Finite(l.filter.freq) && Finite(l.filter.freqTo) && Finite(l.filter.q) &&
                   Finite(l.filter.gainDb));
}

void CheckEffects(const eng::EffectsSpec& fx) {
    FUZZ_CHECK(Finite(fx.highpass) && Finite(fx.echoDelay) && Finite(fx.echoFeedback) && Finite(fx.echoMix));
    FUZZ_CHECK(Finite(fx.reverbMix) && Finite(fx.reverbRoom) && Finite(fx.reverbDamp));
}

void CheckSound(std::string_view text) {
    eng::SynthResult<eng::SoundRecipe> result;
    try {
        result = eng::SoundRecipe::Parse(text, "fuzz");
    } catch (...) {
        FUZZ_CHECK(!"SoundRecipe::Parse threw");
    }
    if (!result.ok()) return;
    const eng::SoundRecipe& r = result.value;
    FUZZ_CHECK(!r.layers.empty() && Finite(r.peakDb) && Finite(r.tail) &&
               r.tail <= eng::recipe_json::kMaxLayerSeconds);
    for (const auto& layer : r.layers) CheckLayer(layer);
    CheckEffects(r.fx);
}

void CheckMusic(std::string_view text) {
    eng::SynthResult<eng::MusicRecipe> result;
    try {
        result = eng::MusicRecipe::Parse(text, "fuzz");
    } catch (...) {
        FUZZ_CHECK(!"MusicRecipe::Parse threw");
    }
    if (!result.ok()) return;
    const eng::MusicRecipe& r = result.value;
    FUZZ_CHECK(Finite(r.LoopSeconds()) && r.LoopSeconds() > 0 &&
               r.LoopSeconds() <= eng::MusicRecipe::kMaxLoopSeconds);
    FUZZ_CHECK(Finite(r.rmsDb) && Finite(r.ceilingDb) && Finite(r.compressDb) && Finite(r.compressRatio));
    const long long loopSteps = 1LL * r.stepsPerBeat * r.beatsPerBar * r.bars;
    for (const auto& [name, layers] : r.instruments)
        for (const auto& layer : layers) CheckLayer(layer);
    for (const auto& track : r.tracks) {
        FUZZ_CHECK(r.instruments.count(track.instrument) == 1);
        FUZZ_CHECK(std::isfinite(track.gain) && Finite(track.gate));
        for (const auto& note : track.notes) {
            FUZZ_CHECK(note.step >= 0 && note.step < loopSteps && note.steps >= 1);
            FUZZ_CHECK(Finite(note.midi));
        }
    }
    CheckEffects(r.fx);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    fuzz::Input in(data, size);
    const uint8_t mode = in.Byte();
    if (mode & 1)
        CheckMusic(in.Rest());
    else
        CheckSound(in.Rest());
    return 0;
}
