#pragma once
// An ADSR amplitude envelope with a soft (raised-sine) attack and curved decay and release, so no
// note starts or ends with a click.

namespace eng {

struct Adsr {
    float attack = 0.005f;  // seconds to full level (at least 2 ms is used)
    float decay = 0.08f;    // seconds from full level to the sustain level
    float sustain = 0.6f;   // level held while the note is held, 0..1
    float release = 0.08f;  // seconds from note-off to silence (at least 3 ms is used)
};

class Envelope {
public:
    // hold: seconds the note is held before its release begins.
    Envelope(const Adsr& adsr, double hold);

    // Level 0..1 at t seconds after note-on.
    float At(double t) const;
    // Seconds until the envelope is silent for good (hold + release).
    double Length() const { return hold_ + release_; }

private:
    float HeldLevel(double t) const;

    double attack_, decay_, release_, hold_;
    float sustain_;
    float releaseFrom_;
};

}  // namespace eng
