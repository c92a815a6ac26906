#pragma once
// Renders one layer (with its arpeggio) into a mix buffer.
#include <vector>

#include "engine/audio/synth/LayerSettings.h"

namespace eng {

struct NoteOn {
    double start = 0.0;     // seconds into the mix buffer
    double midi = 60.0;     // the played pitch, used when the layer has none of its own
    double hold = 0.25;     // seconds held, used when the layer has no length of its own
    float velocity = 1.0f;  // linear gain
};

class LayerRenderer {
public:
    // Seconds from the note's start until the layer is silent.
    static double Length(const LayerSpec& layer, const NoteOn& note);
    // Adds the layer into mix. wrap: mix is a loop, so what passes its end continues at its start;
    // otherwise it is cut at the end.
    static void Render(const LayerSpec& layer, const NoteOn& note, std::vector<float>& mix, int sampleRate,
                       bool wrap);
};

}  // namespace eng
