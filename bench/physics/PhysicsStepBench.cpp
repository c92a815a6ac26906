// Cost of one fixed physics step of a Duvero Vev-sized scene (four awake ragdolls, the arena,
// one heavy moving body) through the engine's physics layer, and of the same bodies in a bare
// Bullet world; PhysicsStepRatio runs both in the same loop and reports ours / bare (goal ≤ 1.25).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/physics/BareBulletScene.h"
#include "bench/physics/SceneShape.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tools/scenes/physics/PhysicsTestContext.h"
#include "tools/scenes/physics/Ragdoll.h"

namespace {

using namespace eng;

// Puts a scene behind Step() and times that call in benchmark loops, alone or in turn with the
// bare scene. The constructor builds the bodies and syncs once; after that, each Step() applies
// the forces, advances the physics and moves the counter on. Kicks and pushes depend only on that
// counter, so every new scene goes through the same sequence of inputs.
class EngineScene {
public:
    EngineScene() {
        Log::SetConsole(false);
        world_.physics().SetSubsteps(bench::kSubsteps);
        world_.physics().SetSolverIterations(bench::kIterations);
        for (const auto& w : bench::kWalls) world_.Box("Wall", w.position, w.size, 0);
        for (int r = 0; r < bench::kRagdolls; ++r) dolls_.push_back(test::BuildRagdoll("AI", bench::RagdollPosition(r)));
        GameObject& fish = world_.Box("Fish", bench::kFishPosition, bench::kFishSize, bench::kFishMass);
        fish_ = fish.GetComponent<Rigidbody>();
        fish_->SetUseGravity(false);
        fish_->SetAngularDrag(0.05f);
        for (auto& d : dolls_)
            for (Rigidbody* b : d.bodies) b->SetAngularDrag(0.05f);
        world_.physics().Sync();
    }
    void Step() {
        // Kicks fall on steps 0, 10, 20 and so on, and steps_ / 10 numbers them: step 30 applies
        // kick 3.
        if (steps_ % 10 == 0)
            for (int r = 0; r < bench::kRagdolls; ++r) {
                const bench::Kick k = bench::KickFor(r, steps_ / 10);
                // KickFor picks a bone from 0 to 10 (a hash modulo 11), so a ragdoll needs at
                // least 11 bodies.
                dolls_[static_cast<size_t>(r)].bodies[static_cast<size_t>(k.bone)]->AddForce(k.deltaV,
                                                                                       ForceMode::VelocityChange);
            }
        // The push changes sign about every 100 steps, which is 2 s of simulated time at 0.02 s a
        // step.
        fish_->AddForce(bench::FishForce(steps_));
        world_.physics().OnFixedStep(bench::kStep);
        ++steps_;
    }

private:
    // Declared first so that it outlives the body pointers held below.
    test::PhysicsTestContext world_;
    std::vector<test::Ragdoll> dolls_;
    Rigidbody* fish_ = nullptr;
    int steps_ = 0;
};

void PhysicsStepEngineLayer(benchmark::State& state) {
    EngineScene scene;
    // An untimed second of simulated time (50 x 0.02 s), so the scene's first steps stay out of
    // the figure.
    for (int i = 0; i < 50; ++i) scene.Step();
    for (auto _ : state) scene.Step();
}
BENCHMARK(PhysicsStepEngineLayer)->Unit(benchmark::kMicrosecond);

void PhysicsStepBareBullet(benchmark::State& state) {
    bench::BareBulletScene scene;
    for (int i = 0; i < 50; ++i) scene.Step();
    for (auto _ : state) scene.Step();
}
BENCHMARK(PhysicsStepBareBullet)->Unit(benchmark::kMicrosecond);

// Both scenes stepped alternately in one loop, so machine noise hits both alike.
void PhysicsStepRatio(benchmark::State& state) {
    EngineScene ours;
    bench::BareBulletScene bare;
    for (int i = 0; i < 50; ++i) {
        ours.Step();
        bare.Step();
    }
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, bareSeconds = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours.Step();
        // One reading ends our interval and starts the bare one, leaving no gap between them.
        const auto t1 = Clock::now();
        bare.Step();
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++n;
    }
    state.counters["ours_us"] = oursSeconds / static_cast<double>(n) * 1e6;
    state.counters["bare_us"] = bareSeconds / static_cast<double>(n) * 1e6;
    // A ratio of total times, so costly steps weigh more than in a mean of per-step ratios: 0.50 s
    // against 0.40 s gives 1.25.
    state.counters["ratio"] = oursSeconds / bareSeconds;
}
// The time reported for an iteration covers both steps; the counters hold the separate figures.
BENCHMARK(PhysicsStepRatio)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
