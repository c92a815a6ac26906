#include "engine/audio/synth/Pitch.h"

#include <cmath>

namespace eng {

double MidiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

bool ParseNoteName(std::string_view text, double& midi) {
    if (text.size() < 2) return false;
    static constexpr int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = text[0];
    if (letter < 'A' || letter > 'G') return false;
    int semis = kSemis[letter - 'A'];
    size_t i = 1;
    if (text[i] == '#')
        semis += 1, ++i;
    else if (text[i] == 'b')
        semis -= 1, ++i;
    bool negative = false;
    if (i < text.size() && text[i] == '-') negative = true, ++i;
    if (i >= text.size()) return false;
    int octave = 0;
    // An octave has at most two digits (far beyond hearing already), so the number cannot overflow.
    if (text.size() - i > 2) return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        octave = octave * 10 + (text[i] - '0');
    }
    if (negative) octave = -octave;
    midi = 12.0 * (octave + 1) + semis;
    return true;
}

}  // namespace eng
