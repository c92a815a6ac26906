/*
 * Fills a ParticleSystem's public fields with one of four looks; nothing is emitted here, so the
 * caller still has to play the system. The same system may be given one look after another, which
 * is why values that merely switch a feature off are written too. Fields that the chosen shape or
 * a zero setting makes irrelevant are left as they were. Particles already alive keep their own
 * start values but follow the new curves.
 */
#include "engine/render/ParticlePresets.h"

#include "engine/render/Color.h"
#include "engine/render/ParticleSystem.h"

namespace eng {

void ParticlePresets::Confetti(ParticleSystem& p, int count) {
    p.duration = 2.5f;
    p.loop = false;
    p.rateOverTime = 0.0f;
    // The burst sits at time 0, so Play() itself emits it, with no wait for a simulation step.
    p.bursts = {{0.0f, count}};
    // Leaves room for a second burst while the first is still alive: 120 pieces give a cap of 240.
    p.maxParticles = count * 2;
    p.shape = ParticleEmitShape::Cone;
    p.radius = 0.2f;
    p.angle = 40.0f;
    p.startSpeed = {4.5f, 7.5f};
    p.startLifetime = {1.8f, 2.5f};
    p.startSize = {0.09f, 0.15f};
    p.startRotation = {0.0f, 360.0f};
    p.angularVelocity = {90.0f, 360.0f};
    p.startColor = Color::white;
    // A negative red turns the blend off, so the white start colour lets the palette entries
    // through unchanged.
    p.startColorMax = glm::vec4(-1.0f);
    p.palette = {Color::Hex(0xFF3FA4), Color::Hex(0xFFD23F), Color::Hex(0xFF8C42), Color::Hex(0x2EC4B6),
                 Color::Hex(0x4DA3FF), Color::Hex(0x8A50FF), Color::Hex(0x3DDC84), Color::Hex(0xFFFFFF)};
    p.gravityModifier = 0.35f;
    // Against the reduced gravity (0.35 * 9.81, about 3.4) this drag limits the fall to roughly
    // 3.4 / 1.6 = 2.1 units per second.
    p.drag = 1.6f;
    p.colorOverLifetime =
        ColorGradient({{0.0f, Color::white}, {0.8f, Color::white}, {1.0f, glm::vec4(1, 1, 1, 0)}});
    // An empty curve counts as 1, so pieces keep their size and vanish by the fade alone.
    p.sizeOverLifetime = FloatCurve();
    p.wobble = 0.12f;
    p.wobbleFrequency = 1.3f;
    p.tumble = 1.6f;
    p.twinkle = 0.0f;
    p.sprite = EffectShape::Square;
    p.aspect = 0.6f;
    p.additive = false;
}

void ParticlePresets::Bubbles(ParticleSystem& p) {
    p.duration = 5.0f;
    p.loop = true;
    // At 6 per second and at most 5 seconds of life, about 30 bubbles are alive at once, far below
    // the cap.
    p.rateOverTime = 6.0f;
    p.bursts.clear();
    p.maxParticles = 200;
    // Box emission goes along local +Y and ignores radius and angle, so neither is set.
    p.shape = ParticleEmitShape::Box;
    p.boxSize = {3.0f, 0.2f, 1.0f};
    p.startSpeed = {0.5f, 0.9f};
    p.startLifetime = {3.0f, 5.0f};
    p.startSize = {0.08f, 0.22f};
    p.startRotation = 0.0f;
    p.angularVelocity = 0.0f;
    p.startColor = Color::Hex(0xE6FFFF, 0.75f);
    p.startColorMax = Color::Hex(0xB8F4FF, 0.55f);
    p.palette.clear();
    p.gravityModifier = -0.02f;  // buoyant
    p.drag = 0.1f;
    // Fading in over the first tenth hides the sudden appearance of a bubble, which a continuous
    // emitter would show again and again.
    p.colorOverLifetime = ColorGradient({{0.0f, glm::vec4(1, 1, 1, 0)},
                                         {0.1f, Color::white},
                                         {0.85f, Color::white},
                                         {1.0f, glm::vec4(1, 1, 1, 0)}});
    p.sizeOverLifetime = FloatCurve({{0.0f, 0.6f}, {0.3f, 1.0f}, {1.0f, 1.15f}});
    p.wobble = 0.08f;
    p.wobbleFrequency = 0.9f;
    p.tumble = 0.0f;
    p.twinkle = 0.0f;
    p.sprite = EffectShape::Bubble;
    p.aspect = 1.0f;
    p.additive = false;
}

void ParticlePresets::Sparkles(ParticleSystem& p, int count) {
    p.duration = 0.8f;
    p.loop = false;
    p.rateOverTime = 0.0f;
    p.bursts = {{0.0f, count}};
    p.maxParticles = count * 2;
    p.shape = ParticleEmitShape::Sphere;
    p.radius = 0.15f;
    p.startSpeed = {1.2f, 2.6f};
    p.startLifetime = {0.45f, 0.8f};
    p.startSize = {0.12f, 0.26f};
    p.startRotation = {0.0f, 45.0f};
    p.angularVelocity = {30.0f, 120.0f};
    p.startColor = Color::Hex(0xFFF6B0);
    p.startColorMax = Color::Hex(0xFFD23F);
    p.palette.clear();
    p.gravityModifier = 0.05f;
    // Strong drag stops a sparkle after about speed / 3, so even the fastest (2.6) travels less
    // than one unit.
    p.drag = 3.0f;
    p.colorOverLifetime =
        ColorGradient({{0.0f, Color::white}, {0.7f, Color::white}, {1.0f, glm::vec4(1, 1, 1, 0)}});
    p.sizeOverLifetime = FloatCurve({{0.0f, 0.3f}, {0.2f, 1.0f}, {1.0f, 0.4f}});
    // With no wobble its frequency is not read, so it is left unset.
    p.wobble = 0.0f;
    p.tumble = 0.0f;
    // Opacity flickers at this rate, while CurrentSize pulses at half of it.
    p.twinkle = 6.0f;
    p.sprite = EffectShape::Star;
    p.aspect = 1.0f;
    p.additive = true;
}

void ParticlePresets::Splash(ParticleSystem& p, glm::vec4 paint, int count) {
    p.duration = 1.2f;
    p.loop = false;
    p.rateOverTime = 0.0f;
    p.bursts = {{0.0f, count}};
    p.maxParticles = count * 2;
    p.shape = ParticleEmitShape::Cone;
    p.radius = 0.1f;
    p.angle = 55.0f;
    p.startSpeed = {2.5f, 5.0f};
    p.startLifetime = {0.6f, 1.1f};
    p.startSize = {0.07f, 0.18f};
    p.startRotation = 0.0f;
    p.angularVelocity = 0.0f;
    p.startColor = paint;
    // Droplets vary between the paint and 80% of its brightness with the same alpha: (1, 0.5, 0)
    // blends towards (0.8, 0.4, 0).
    p.startColorMax = glm::vec4(glm::vec3(paint) * 0.8f, paint.a);
    p.palette.clear();
    p.gravityModifier = 1.0f;
    p.drag = 0.3f;
    p.colorOverLifetime =
        ColorGradient({{0.0f, Color::white}, {0.85f, Color::white}, {1.0f, glm::vec4(1, 1, 1, 0)}});
    p.sizeOverLifetime = FloatCurve({{0.0f, 1.0f}, {1.0f, 0.6f}});
    p.wobble = 0.0f;
    p.tumble = 0.0f;
    p.twinkle = 0.0f;
    p.sprite = EffectShape::Disc;
    p.aspect = 1.0f;
    p.additive = false;
}

}  // namespace eng
