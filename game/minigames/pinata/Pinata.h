#pragma once
// The pinata hanging from its rope: a contestant's knock releases candies (one to three by how hard
// it lands, at most once every 2 s of real time), a touch of the ceiling releases three (at most
// once every 2 s), and at the end it blinks for 2 s and bursts: confetti, the burst candies, the
// rope gone, the pinata gone. After a late ceiling contact the burst is silent and keeps the rope.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class ParticleSystem;
}  // namespace eng

namespace game {

class PinatapanicManager;

class Pinata : public eng::Component {
public:
    static constexpr float kHitCooldown = 2.0f;        // real seconds between two accepted hits
    static constexpr float kCeilingCooldown = 2.0f;    // game seconds between two ceiling releases
    static constexpr float kBumpSoundRearm = 0.5f;     // game seconds between two bump sounds
    static constexpr float kLightHit = 100.0f;         // hit force up to this: one candy
    static constexpr float kHardHit = 400.0f;          // from this: three candies (between: two)
    static constexpr int kCeilingCandies = 3;
    static constexpr float kBlinkInterval = 0.1f;      // seconds between two blinks
    static constexpr float kBlinkSeconds = 2.0f;
    static constexpr float kBurstDelay = 0.2f;         // after the blink
    static constexpr float kCeilingReleaseAbove = 10.0f;  // seconds left: ceiling contacts release candy above this
    static constexpr float kLateCeiling = 9.0f;           // seconds left: from here a contact marks a silent burst

    // ---- Scene ----
    eng::Ref<PinatapanicManager> pinatapanicManager;
    eng::Ref<eng::GameObject> pinata;     // the visible body, its meshes blinked before the burst
    eng::Ref<eng::GameObject> ropeGroup;  // hidden when the pinata explodes
    eng::Ref<eng::ParticleSystem> burst_confetti;

    // ---- Run time ----
    bool spawnNewCandy = true;            // a hit may release candy
    bool ceilingCollisionAllowed = true;  // a ceiling contact may release candy
    bool burstPinataCollidingTop = false; // touched the ceiling in the last 9 s of the round
    bool isCollideWithPinataSfxPlayed = true;  // the bump sound is armed
    bool doneBlinking = false;

    // The candy count a hit of this force releases (force = impulse / fixed step).
    static int CandiesForHitForce(float force);

    // Blinks the body for 2 s at 0.1 s, then bursts 0.2 s later.
    void BurstPinata();
    // Blinks obj's meshes (starting hidden) for duration seconds, then the burst sequence.
    void blink(eng::GameObject* obj, float blinkSpeed, float duration);
    void SetPinataSfx() { isCollideWithPinataSfxPlayed = true; }

    void OnEnable() override;
    // The cooldowns, the blink and the burst (after the frame's routines, as waits would end).
    void LateUpdate() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    bool isBlinking() const { return blinking_; }

private:
    void HandleCeilingContact();
    void BlinkStep();
    void BurstSequence();

    float spawnRearmAt_ = 0.0f;    // real time
    bool spawnRearmPending_ = false;
    float ceilingRearmAt_ = 0.0f;  // game time
    bool ceilingRearmPending_ = false;
    float sfxRearmAt_ = 0.0f;      // game time
    bool sfxRearmPending_ = false;

    eng::Ref<eng::GameObject> blinkTarget_;
    float blinkSpeed_ = kBlinkInterval;
    float blinkDuration_ = kBlinkSeconds;
    float blinkElapsed_ = 0.0f;
    float blinkToggle_ = 0.0f;
    bool blinkVisible_ = false;
    bool blinking_ = false;
    int blinkStartFrame_ = -1;
    float burstAt_ = 0.0f;  // game time
    bool burstPending_ = false;
};

}  // namespace game
