// Particle systems on the CPU: bursts and rates over a cycle, IsPlaying and the stop callback,
// emission shapes, gravity and drag, over-life modules, the cosmetic random stream, presets.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Color.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "tools/scenes/TestWorld.h"

namespace eng {
namespace {

class Particles : public ::testing::Test {
protected:
    int stops = 0;  // declared before the world: the stop listeners write here
    test::TestWorld world;
    ParticleSystem& Make(const char* name = "Effect") {
        ParticleSystem& p = GameObject::Create(name).AddComponent<ParticleSystem>();
        p.stopped.AddListener([this] { ++stops; });
        return p;
    }
};

TEST_F(Particles, BurstReportsPlayingForItsDurationThenStopsOnce) {
    ParticleSystem& p = Make();
    p.duration = 1.0f;
    p.rateOverTime = 0.0f;
    p.bursts = {{0.0f, 30}, {0.5f, 10}};
    p.startLifetime = 0.3f;  // particles die well before the cycle ends
    p.stopAction = ParticleStopAction::Disable;
    EXPECT_TRUE(p.IsPlaying());  // played on its first update
    world.Step();
    EXPECT_EQ(p.particleCount(), 30);
    world.StepSeconds(0.45);  // the first burst has died, the cycle goes on
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_TRUE(p.isEmitting());
    world.StepSeconds(0.1);
    EXPECT_EQ(p.particleCount(), 10);  // the second burst
    world.StepSeconds(0.35);           // t = 0.92 s: still playing
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_EQ(stops, 0);
    world.StepSeconds(0.1);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(p.gameObject().activeSelf());  // the stop action hid the pooled effect
    p.gameObject().SetActive(true);             // shown again: plays again
    EXPECT_TRUE(p.IsPlaying());
    world.Step();
    EXPECT_EQ(p.particleCount(), 30);
}

TEST_F(Particles, LiveParticlesKeepItPlayingAfterEmissionEnds) {
    ParticleSystem& p = Make();
    p.duration = 0.5f;
    p.rateOverTime = 40.0f;
    p.startLifetime = 1.0f;
    world.StepSeconds(0.5);
    EXPECT_NEAR(p.particleCount(), 20, 1);  // the rate over the whole cycle
    EXPECT_FALSE(p.isEmitting());
    EXPECT_TRUE(p.IsPlaying());
    world.StepSeconds(1.05);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(stops, 1);
}

TEST_F(Particles, LoopingEmitsUntilStoppedAndClearRemovesAtOnce) {
    ParticleSystem& p = Make();
    p.duration = 0.25f;
    p.loop = true;
    p.rateOverTime = 0.0f;
    p.bursts = {{0.0f, 5}};
    p.startLifetime = 10.0f;
    p.maxParticles = 18;
    world.StepSeconds(0.6);  // cycles start at 0, 0.25, 0.5
    EXPECT_EQ(p.particleCount(), 15);
    world.StepSeconds(0.5);
    EXPECT_EQ(p.particleCount(), 18);  // capped
    p.Stop();
    EXPECT_TRUE(p.IsPlaying());  // stopped emitting, particles live on
    EXPECT_EQ(stops, 0);
    p.Clear();
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(stops, 1);
    world.StepSeconds(0.5);
    EXPECT_EQ(p.particleCount(), 0);
    p.Emit(3);  // by hand, while stopped
    EXPECT_EQ(p.particleCount(), 3);
}

TEST_F(Particles, ShapesEmitWhereAndWhitherTheySay) {
    struct Case {
        ParticleEmitShape shape;
        const char* name;
    };
    for (Case c : {Case{ParticleEmitShape::Point, "point"}, Case{ParticleEmitShape::Sphere, "sphere"},
                   Case{ParticleEmitShape::Cone, "cone"}, Case{ParticleEmitShape::Box, "box"},
                   Case{ParticleEmitShape::Circle, "circle"}}) {
        SCOPED_TRACE(c.name);
        ParticleSystem& p = Make(c.name);
        p.transform().SetPosition({10, 0, 0});
        p.playOnAwake = false;
        p.shape = c.shape;
        p.radius = 0.5f;
        p.angle = 30.0f;
        p.boxSize = {2.0f, 1.0f, 4.0f};
        p.startSpeed = 1.0f;
        p.Emit(300);
        for (const Particle& q : p.particles()) {
            const glm::vec3 local = q.position - glm::vec3(10, 0, 0);
            const glm::vec3 dir = q.velocity;
            ASSERT_NEAR(glm::length(dir), 1.0f, 1e-4f);
            switch (c.shape) {
                case ParticleEmitShape::Point:
                    ASSERT_LT(glm::length(local), 1e-5f);
                    break;
                case ParticleEmitShape::Sphere:
                    ASSERT_LE(glm::length(local), 0.5f + 1e-4f);
                    if (glm::length(local) > 1e-3f) {
                        ASSERT_GT(glm::dot(glm::normalize(local), dir), 0.999f);
                    }
                    break;
                case ParticleEmitShape::Cone:
                    ASSERT_NEAR(local.y, 0.0f, 1e-5f);
                    ASSERT_LE(std::hypot(local.x, local.z), 0.5f + 1e-4f);
                    ASSERT_GE(dir.y, std::cos(glm::radians(30.0f)) - 1e-4f);  // within the cone
                    break;
                case ParticleEmitShape::Box:
                    ASSERT_LE(std::abs(local.x), 1.0f);
                    ASSERT_LE(std::abs(local.y), 0.5f);
                    ASSERT_LE(std::abs(local.z), 2.0f);
                    ASSERT_NEAR(dir.y, 1.0f, 1e-5f);
                    break;
                case ParticleEmitShape::Circle:
                    ASSERT_NEAR(local.y, 0.0f, 1e-5f);
                    ASSERT_LE(std::hypot(local.x, local.z), 0.5f + 1e-4f);
                    ASSERT_NEAR(dir.y, 0.0f, 1e-5f);  // outward along the ground
                    break;
            }
        }
    }
}

TEST_F(Particles, GravityDragAndOverLifeModules) {
    ParticleSystem& p = Make();
    p.playOnAwake = false;
    p.shape = ParticleEmitShape::Box;
    p.boxSize = glm::vec3(0.0f);
    p.startSpeed = 0.0f;
    p.startLifetime = 2.0f;
    p.startSize = 0.5f;
    p.startColor = Color::Hex(0xFF0000);
    p.gravityModifier = 1.0f;
    p.colorOverLifetime = ColorGradient({{0.0f, Color::white}, {1.0f, glm::vec4(1, 1, 1, 0)}});
    p.sizeOverLifetime = FloatCurve({{0.0f, 1.0f}, {1.0f, 3.0f}});
    p.Emit(1);
    for (int i = 0; i < 100; ++i) p.Simulate(0.01f);  // one second
    const Particle& q = p.particles().at(0);
    EXPECT_NEAR(q.velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(q.position.y, -0.5f * 9.81f, 0.06f);  // semi-implicit steps land close to gt^2/2
    EXPECT_NEAR(p.CurrentColor(q).a, 0.5f, 1e-4f);    // half its life
    EXPECT_NEAR(p.CurrentColor(q).r, 1.0f, 1e-4f);
    EXPECT_NEAR(p.CurrentSize(q), 1.0f, 1e-4f);  // 0.5 x 2

    // Drag: speed decays as exp(-drag t) without gravity.
    p.Clear();
    p.gravityModifier = 0.0f;
    p.drag = 2.0f;
    p.startSpeed = 4.0f;
    p.Emit(1);
    for (int i = 0; i < 50; ++i) p.Simulate(0.01f);
    EXPECT_NEAR(glm::length(p.particles().at(0).velocity), 4.0f * std::exp(-1.0f), 1e-3f);
}

TEST_F(Particles, RandomnessComesFromTheCosmeticStreamOnly) {
    Random::InitState(42);
    const float expected = [] {
        RandomStream copy = Random::gameplay();
        return copy.value();
    }();
    ParticleSystem& p = Make();
    p.playOnAwake = false;
    p.startSpeed = {1.0f, 3.0f};
    p.Emit(200);
    EXPECT_FLOAT_EQ(Random::gameplay().value(), expected);  // play's stream did not move
    // ...and the particles do differ from each other.
    std::set<float> speeds;
    for (const Particle& q : p.particles()) speeds.insert(glm::length(q.velocity));
    EXPECT_GT(speeds.size(), 150u);
}

TEST_F(Particles, PresetsHaveTheirLooks) {
    ParticleSystem& confetti = Make("Confetti");
    ParticlePresets::Confetti(confetti, 100);
    ParticleSystem& bubbles = Make("Bubbles");
    ParticlePresets::Bubbles(bubbles);
    ParticleSystem& sparkles = Make("Sparkles");
    ParticlePresets::Sparkles(sparkles);
    ParticleSystem& splash = Make("Splash");
    ParticlePresets::Splash(splash, Color::Hex(0x1FB5A8));
    world.StepSeconds(1.0);

    // Confetti: a one-shot burst of many colours, tumbling flat pieces.
    EXPECT_EQ(confetti.particleCount(), 100);
    std::set<uint32_t> colours;
    for (const Particle& q : confetti.particles())
        colours.insert(static_cast<uint32_t>(q.color.r * 255) << 16 |
                       static_cast<uint32_t>(q.color.g * 255) << 8 | static_cast<uint32_t>(q.color.b * 255));
    EXPECT_GE(colours.size(), 6u);
    EXPECT_GT(confetti.tumble, 0.0f);
    EXPECT_LT(confetti.aspect, 1.0f);
    // Bubbles: rising, translucent, still coming.
    ASSERT_GT(bubbles.particleCount(), 0);
    for (const Particle& q : bubbles.particles()) {
        EXPECT_GT(q.velocity.y, 0.0f);
        EXPECT_LT(q.color.a, 1.0f);
    }
    EXPECT_GT(bubbles.wobble, 0.0f);
    EXPECT_TRUE(bubbles.isEmitting());
    // Sparkles: star-shaped twinkles, finished within the second.
    EXPECT_EQ(sparkles.sprite, EffectShape::Star);
    EXPECT_GT(sparkles.twinkle, 0.0f);
    EXPECT_FALSE(sparkles.IsPlaying());
    // Splash: droplets of the paint colour, falling.
    ASSERT_GT(splash.particleCount(), 0);
    for (const Particle& q : splash.particles()) {
        EXPECT_NEAR(q.color.g / q.color.b, 0xB5 / float(0xA8), 0.02f);  // the paint's hue
        EXPECT_LT(q.velocity.y, 2.0f);
    }
}

}  // namespace
}  // namespace eng
