// Cost per frame of the object model: many components with Update, many waiting routines.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

class Spinner : public eng::Component {
public:
    float angle = 0;
    // One addition is all the work here, so the frame time is nearly all the engine's cost of
    // reaching the components.
    void Update() override { angle += eng::Time::deltaTime; }
};

class Idle : public eng::Component {};

class Waiter : public eng::Component {
public:
    int resumes = 0;
    // Never finishes: it suspends until the next frame, counts one resume and waits again, so one
    // started routine gives one resume per frame.
    eng::Routine Loop() {
        for (;;) {
            co_await eng::NextFrame();
            ++resumes;
        }
    }
};

void BM_FrameWith10kUpdates(benchmark::State& state) {
    eng::Engine engine;
    for (int i = 0; i < 10000; ++i) eng::GameObject::Create("spinner").AddComponent<Spinner>();
    // One frame runs untimed first, so once-only work on the new components stays out of the
    // figures.
    engine.Frame();
    for (auto _ : state) engine.Frame();
    state.SetLabel("per frame, 10,000 components with Update");
}
BENCHMARK(BM_FrameWith10kUpdates)->Unit(benchmark::kMicrosecond);

// Subtracting this from the Update benchmark leaves the cost of the Update calls, as both have the
// same number of objects and components.
void BM_FrameWith10kIdleComponents(benchmark::State& state) {
    eng::Engine engine;
    for (int i = 0; i < 10000; ++i) eng::GameObject::Create("idle").AddComponent<Idle>();
    engine.Frame();
    for (auto _ : state) engine.Frame();
    state.SetLabel("per frame, 10,000 components without Update (baseline)");
}
BENCHMARK(BM_FrameWith10kIdleComponents)->Unit(benchmark::kMicrosecond);

void BM_FrameWith10kWaitingRoutines(benchmark::State& state) {
    eng::Engine engine;
    auto& w = eng::GameObject::Create("waiters").AddComponent<Waiter>();
    for (int i = 0; i < 10000; ++i) w.StartCoroutine(w.Loop());
    engine.Frame();
    for (auto _ : state) engine.Frame();
    // The time of one resume: the frame's whole cost shared by its 10,000 resumes (goal <= 10 ns).
    state.counters["per_resume"] =
        benchmark::Counter(double(state.iterations()) * 10000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel("per frame, 10,000 routines resumed each frame");
}
BENCHMARK(BM_FrameWith10kWaitingRoutines)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    eng::Engine engine;
    for (auto _ : state) engine.Frame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
