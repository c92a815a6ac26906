#pragma once
// Renders recipes into PCM: one-shot sounds and seamless music loops.
#include "engine/audio/synth/MusicRecipe.h"
#include "engine/audio/synth/PcmBuffer.h"
#include "engine/audio/synth/SoundRecipe.h"

namespace eng {

class SoundSynth {
public:
    // A one-shot: layers mixed, effects, trailing silence trimmed, a 4 ms fade at the end and the
    // peak brought to the recipe's peakDb.
    static PcmBuffer Render(const SoundRecipe& recipe, int sampleRate = PcmBuffer::kDefaultRate);
    // A loop exactly LoopSeconds() long whose end runs into its start without a seam: notes and
    // effect tails that pass the end continue at the start; levelled to rmsDb, then limited.
    // The loop begins at the point nearest the downbeat where the join is smooth (see AlignSeam).
    static PcmBuffer RenderLoop(const MusicRecipe& recipe, int sampleRate = PcmBuffer::kDefaultRate);
};

}  // namespace eng
