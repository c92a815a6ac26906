#pragma once
// Note names and pitches: "C4" is middle C (MIDI 60), "A4" is 440 Hz; sharps "#", flats "b".
#include <string_view>

namespace eng {

// MIDI note number (fractions allowed) to Hz.
double MidiToHz(double midi);
// "C4", "F#5", "Bb3" to a MIDI note number; false when the text is not a note name.
bool ParseNoteName(std::string_view text, double& midi);

}  // namespace eng
