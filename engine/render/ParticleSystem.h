#pragma once
// A CPU particle system: emits from a shape (bursts and a continuous rate), moves particles with
// gravity and drag, colours and sizes them over their life, and is drawn by the effects pass as
// camera-facing quads in one batched draw. Randomness comes from the cosmetic stream.
//
// Playing: Play() starts a cycle of `duration` seconds (repeating when `loop`); emission ends with
// the cycle (or Stop()), live particles finish their lives. IsPlaying() is true while it emits or
// while particles live; when it becomes false after playing, `stopped` is raised once and the
// stop action runs. It advances in its Update on scaled time (or unscaled, see useUnscaledTime).
// Particles live in world space: moving the emitter leaves emitted particles where they are.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Curves.h"
#include "engine/render/EffectTextures.h"

namespace eng {

enum class ParticleEmitShape {
    Point,   // from the emitter's origin, in every direction
    Sphere,  // inside a sphere of `radius`, outward
    Cone,    // from a disc of `radius` in the local XZ plane, up local +Y, spreading by `angle`
    Box,     // inside `boxSize` (centred), up local +Y
    Circle,  // inside a disc of `radius` in the local XZ plane, outward along the ground
};

enum class ParticleStopAction {
    None,
    Disable,  // deactivates the object (pooled effects)
    Destroy,  // destroys the object
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;
};

struct Particle {
    glm::vec3 position{0.0f};      // world
    glm::vec3 velocity{0.0f};      // world units per second
    glm::vec4 color{1.0f};         // start colour
    float size = 1.0f;             // start size, world units
    float rotation = 0.0f;         // degrees, in the view plane
    float angularVelocity = 0.0f;  // degrees per second
    float lifetime = 1.0f;         // seconds
    float age = 0.0f;              // seconds
    float phase = 0.0f;            // random 0..1 for wobble, tumble and twinkle
};

class ParticleSystem : public Component {
public:
    // ---- Main ----
    float duration = 1.0f;             // seconds of one emission cycle
    bool loop = false;                 // repeat the cycle until Stop()
    bool playOnAwake = true;           // Play() at the first Update after each enabling
    bool useUnscaledTime = false;      // advance on real frame time (effects on paused screens)
    int maxParticles = 1000;           // live particles never exceed this
    FloatRange startLifetime{1.0f};    // seconds
    FloatRange startSpeed{2.0f};       // world units per second
    FloatRange startSize{0.1f};        // world units
    FloatRange startRotation{0.0f};    // degrees
    FloatRange angularVelocity{0.0f};  // degrees per second
    glm::vec4 startColor{1.0f};        // with startColorMax: a random blend between the two
    glm::vec4 startColorMax{-1.0f};    // negative: startColor only
    std::vector<glm::vec4> palette;    // not empty: each particle takes one of these (times the blend)
    float gravityModifier = 0.0f;      // multiplies (0, -9.81, 0); negative rises
    float drag = 0.0f;                 // fraction of velocity lost per second (0 none, 2 strong)

    // ---- Emission ----
    float rateOverTime = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    // ---- Shape ----
    ParticleEmitShape shape = ParticleEmitShape::Cone;
    float radius = 0.25f;  // sphere, cone base, circle
    float angle = 25.0f;   // cone half-angle, degrees
    glm::vec3 boxSize{1.0f};

    // ---- Over the particle's life (t = age / lifetime) ----
    ColorGradient colorOverLifetime;  // multiplies the start colour (empty: white)
    FloatCurve sizeOverLifetime;      // multiplies the start size (empty: 1)
    float wobble = 0.0f;              // sideways sway, world units (bubbles)
    float wobbleFrequency = 2.0f;     // sways per second
    float tumble = 0.0f;              // flips per second of flat pieces (confetti); 0: none
    float twinkle = 0.0f;             // brightness flickers per second (sparkles); 0: none

    // ---- Drawing ----
    EffectShape sprite = EffectShape::SoftDot;
    float aspect = 1.0f;    // quad width / height (confetti strips < 1)
    bool additive = false;  // adds light (glows) instead of blending
    int sortingOrder = 0;   // among effects, higher draws later (on top)

    ParticleStopAction stopAction = ParticleStopAction::None;
    Event<> stopped;  // raised once when playing ends (see above)

    // Starts (or restarts) a cycle; particles alive stay.
    void Play();
    // Ends emission; clear also removes live particles at once.
    void Stop(bool clear = false);
    // Removes every live particle.
    void Clear();
    // Emits count particles now (also while stopped).
    void Emit(int count);

    bool IsPlaying() const { return autoPlayPending_ || emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return cycleTime_; }  // seconds into the current cycle
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances by dt seconds (what Update does with the frame time).
    void Simulate(float dt);

    // The drawn colour and size of a particle now (over-life modules and twinkle applied).
    glm::vec4 CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;
    // The sideways sway offset now (world units).
    glm::vec3 WobbleOffset(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    ~ParticleSystem() override;

private:
    void EmitOne();
    void CheckStopped();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool wasPlaying_ = false;
    bool autoPlayPending_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;  // fractional particles owed by the rate
};

}  // namespace eng
