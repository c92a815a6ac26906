/*
 * Runs particles on the CPU: each Update starts a pending autoplay, then Simulate moves the
 * living, removes the expired and emits for the time covered. All births go through Emit, which
 * enforces maxParticles, and EmitOne, which fixes a particle's random values once. The drawn
 * colour, size and sway are computed from age on request and never written back. wasPlaying_ is
 * armed by playing or emitting, and CheckStopped turns its end into a single notification.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/EffectsRenderer.h"

namespace eng {

ParticleSystem::~ParticleSystem() {
    if (auto* e = Engine::CurrentOrNull())
        if (auto* r = e->FindService<EffectsRenderer>()) r->Remove(*this);
}

void ParticleSystem::OnEnable() {
    Engine::Current().Service<EffectsRenderer>().Add(*this);
    // Played at the next Update, so settings made right after AddComponent count.
    if (playOnAwake) autoPlayPending_ = true;
}

void ParticleSystem::OnDisable() {
    if (auto* e = Engine::CurrentOrNull())
        if (auto* r = e->FindService<EffectsRenderer>()) r->Remove(*this);
}

// Unfired bursts and the owed fraction of the previous cycle are dropped, since both the clock and
// the debt restart at zero.
void ParticleSystem::Play() {
    autoPlayPending_ = false;
    emitting_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    // Bursts at the very start come out at once, so a burst played this frame is visible this frame.
    for (const ParticleBurst& b : bursts)
        if (b.time <= 0.0f) Emit(b.count);
    // Armed even if nothing came out, so an empty cycle still reports its end.
    wasPlaying_ = true;
}

void ParticleSystem::Stop(bool clear) {
    autoPlayPending_ = false;
    emitting_ = false;
    if (clear) particles_.clear();
    // With no particles alive the end is reported inside this call; otherwise the last one to
    // expire triggers it.
    CheckStopped();
}

void ParticleSystem::Clear() {
    particles_.clear();
    CheckStopped();
}

void ParticleSystem::Emit(int count) {
    // Room for the most there can be, at once: a burst then never grows the list piece by piece.
    if (count > 0 && particles_.capacity() < size_t(std::max(maxParticles, 0))) particles_.reserve(size_t(maxParticles));
    // Whatever exceeds the cap is dropped, not queued: with 90 alive and a cap of 100, Emit(20)
    // adds 10.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
    // Particles emitted by hand on a stopped system thus also lead to a stopped event.
    if (!particles_.empty()) wasPlaying_ = true;
}

// Picks position and direction in the emitter's local space, then converts both to world space, so
// later moves of the emitter do not affect the particle.
void ParticleSystem::EmitOne() {
    RandomStream& rnd = Random::cosmetic();
    glm::vec3 pos(0.0f), dir(0.0f, 1.0f, 0.0f);
    switch (shape) {
        case ParticleEmitShape::Point:
            dir = rnd.onUnitSphere();
            break;
        case ParticleEmitShape::Sphere: {
            pos = rnd.insideUnitSphere() * radius;
            const float len = glm::length(pos);
            // A point almost at the centre has no usable outward direction, and dividing by its
            // length would blow up.
            dir = len > 1e-5f ? pos / len : rnd.onUnitSphere();
            break;
        }
        case ParticleEmitShape::Cone: {
            const glm::vec2 d = rnd.insideUnitCircle();
            pos = glm::vec3(d.x * radius, 0.0f, d.y * radius);
            // Particles from the rim spread the most (a random azimuth keeps the centre from being empty).
            const float spread = std::tan(glm::radians(std::clamp(angle, 0.0f, 89.0f)));
            const float az = rnd.Range(0.0f, glm::two_pi<float>());
            // The square root spreads points evenly over the disc's area instead of crowding them
            // at its centre.
            const float off = std::sqrt(rnd.value());
            // The mean of two points in the unit disc stays inside it, so the tilt never exceeds
            // the cone angle. At 40 degrees a rim particle can reach the full 40, one from the
            // centre about 23.
            const glm::vec2 tilt = 0.5f * (d + glm::vec2(std::cos(az), std::sin(az)) * off);
            dir = glm::normalize(glm::vec3(tilt.x * spread, 1.0f, tilt.y * spread));
            break;
        }
        case ParticleEmitShape::Box:
            // dir keeps its initial local +Y here.
            pos = glm::vec3(rnd.Range(-0.5f, 0.5f), rnd.Range(-0.5f, 0.5f), rnd.Range(-0.5f, 0.5f)) * boxSize;
            break;
        case ParticleEmitShape::Circle: {
            const glm::vec2 d = rnd.insideUnitCircle();
            pos = glm::vec3(d.x * radius, 0.0f, d.y * radius);
            const float len = glm::length(d);
            const float az = rnd.Range(0.0f, glm::two_pi<float>());
            dir = len > 1e-4f ? glm::vec3(d.x / len, 0.0f, d.y / len)
                              : glm::vec3(std::cos(az), 0.0f, std::sin(az));
            break;
        }
    }
    const Transform& t = transform();
    Particle p;
    p.position = t.TransformPoint(pos);
    const glm::vec3 worldDir = t.TransformDirection(dir);
    p.velocity = worldDir * startSpeed.Pick(rnd);
    glm::vec4 c = startColor;
    // One random number serves all four channels, so the result lies on the line between the two
    // colours.
    if (startColorMax.r >= 0.0f) c = startColor + (startColorMax - startColor) * rnd.value();
    // Indexing relies on the integer Range leaving out its upper bound.
    if (!palette.empty()) c *= palette[static_cast<size_t>(rnd.Range(0, static_cast<int>(palette.size())))];
    p.color = c;
    p.size = startSize.Pick(rnd);
    p.rotation = startRotation.Pick(rnd);
    // The random sign makes a positive range spin particles both ways.
    p.angularVelocity = angularVelocity.Pick(rnd) * (rnd.value() < 0.5f ? -1.0f : 1.0f);
    // The floor keeps age / lifetime from dividing by zero.
    p.lifetime = std::max(startLifetime.Pick(rnd), 1e-3f);
    p.phase = rnd.value();
    particles_.push_back(p);
}

// Moves before emitting, so a particle born in this step starts at age 0 and first moves in the
// next one.
void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    // Age and move.
    const glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    // Exponential decay makes drag independent of the frame rate: at drag 2, one step of 0.5 s
    // keeps 37% of the speed, and so do two of 0.25 s.
    const float keep = drag > 0.0f ? std::exp(-drag * dt) : 1.0f;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    // Done before emission so that expired particles free their places under the cap.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // Emit for the part of the cycle this step covers.
    if (emitting_) {
        // The step is cut at cycle ends. With a looping duration of 1, a clock at 0.9 and dt 0.3,
        // the first pass covers 0.9 to 1.0 and the second 0 to 0.2.
        float from = cycleTime_, to = cycleTime_ + dt;
        const float cycle = std::max(duration, 1e-3f);
        for (int guard = 0; guard < 16 && emitting_; ++guard) {
            // A burst fires when its time is after from and up to end, so neighbouring steps never
            // fire it twice, and one timed beyond the duration never fires.
            const float end = std::min(to, cycle);
            for (const ParticleBurst& b : bursts)
                if (b.time > from && b.time <= end) Emit(b.count);
            emitDebt_ += rateOverTime * (end - from);
            const int n = static_cast<int>(emitDebt_);
            if (n > 0) {
                Emit(n);
                // The fraction carries over: 6 per second at 60 frames adds 0.1 a frame, one
                // particle about every tenth. The whole part is paid even if the cap swallowed it,
                // so a full system builds no backlog.
                emitDebt_ -= static_cast<float>(n);
            }
            if (to < cycle) {
                cycleTime_ = to;
                break;
            }
            if (!loop) {
                cycleTime_ = cycle;
                emitting_ = false;
                break;
            }
            // The next cycle: bursts at its start fire now.
            to -= cycle;
            from = 0.0f;
            cycleTime_ = to;
            for (const ParticleBurst& b : bursts)
                if (b.time <= 0.0f) Emit(b.count);
        }
    }
    CheckStopped();
}

// Callers make this their last step, because the stop action can disable or destroy the object.
void ParticleSystem::CheckStopped() {
    if (!wasPlaying_ || IsPlaying()) return;
    // Cleared before the event, so a listener that calls Stop or Clear cannot raise it again.
    wasPlaying_ = false;
    stopped.Invoke();
    switch (stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            gameObject().SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            Destroy(gameObject());
            break;
    }
}

void ParticleSystem::Update() {
    // Start bursts come out before the simulation and therefore already age by this frame's time.
    if (autoPlayPending_) Play();
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

glm::vec4 ParticleSystem::CurrentColor(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    glm::vec4 c = p.color * colorOverLifetime.Evaluate(t);
    if (twinkle > 0.0f) {
        const float s = 0.5f + 0.5f * std::sin((p.age * twinkle + p.phase) * glm::two_pi<float>());
        // Twinkle scales alpha between 0.35 and 1, so a particle dims without vanishing.
        c.a *= 0.35f + 0.65f * s;
    }
    return c;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    float s = p.size * sizeOverLifetime.Evaluate(t);
    if (twinkle > 0.0f)
        s *= 0.75f + 0.25f * std::sin((p.age * twinkle * 0.5f + p.phase) * glm::two_pi<float>());
    // Guards against a size curve that dips below zero.
    return std::max(s, 0.0f);
}

glm::vec3 ParticleSystem::WobbleOffset(const Particle& p) const {
    if (wobble <= 0.0f) return glm::vec3(0.0f);
    const float a = (p.age * wobbleFrequency + p.phase) * glm::two_pi<float>();
    // Sway is added to the position only for display, leaving the motion untouched. The different
    // rate on Z keeps the path from being a plain circle.
    return glm::vec3(std::sin(a), 0.0f, std::cos(a * 0.7f)) * wobble;
}

}  // namespace eng
