#pragma once
// Idle life of a character model: it breathes (the torso's scale swings ±2 % over a 2 s period,
// the head bobbing with it) and blinks every few seconds. Cosmetic only: timings draw from the
// cosmetic random stream, so play never changes.
#include "engine/core/Component.h"

namespace game {

class CharacterRig;

class CharacterIdle : public eng::Component {
public:
    float breathAmount = 0.02f;   // fraction of the torso's scale
    float breathPeriod = 2.0f;    // seconds per breath
    float headBob = 0.012f;       // world units the head rises at the top of a breath
    float blinkDuration = 0.14f;  // seconds the eyes take to close and open again
    float minBlinkGap = 2.0f;     // seconds between blinks, drawn in [min, max]
    float maxBlinkGap = 4.5f;

    // Where the breath is now: -1..1 (0 at rest).
    float breath() const { return breath_; }
    // 1 with the eyes open, down to 0.1 mid-blink.
    float eyeOpen() const { return eyeOpen_; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Apply();
    CharacterRig* rig_ = nullptr;
    float phase_ = 0.0f, breath_ = 0.0f, eyeOpen_ = 1.0f;
    float nextBlink_ = 0.0f, blinkTime_ = -1.0f;
    float headRestY_ = 0.0f;
};

}  // namespace game
