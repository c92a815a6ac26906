// Cost of a whole rendered frame at 1080 x 1920 offscreen (llvmpipe without a GPU): the demo
// scene filled to 100 meshes, against a baseline frame that only clears to the sky gradient.
// Counters: draw calls and triangles per frame. Run with SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <memory>

#include "engine/app/Presenter.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "tools/demo/DemoScene.h"

namespace {

eng::Window* Surface(int samples) {
    static std::unique_ptr<eng::Window> window;
    static int openSamples = -1;
    if (!window || openSamples != samples) {
        window.reset();
        eng::WindowOptions o;
        o.headless = true;
        o.width = 1080;
        o.height = 1920;
        o.msaaSamples = samples;
        window = eng::Window::Open(o);
        openSamples = samples;
    }
    return window.get();
}

void RunFrames(benchmark::State& state, eng::Engine& engine) {
    for (auto _ : state) {
        engine.Frame();
        glFinish();  // count the GPU's (llvmpipe's) work in the frame
    }
    const eng::RenderStats& s = engine.Service<eng::Renderer>().stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["meshes"] = s.meshesDrawn;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BaselineGradientOnly(benchmark::State& state) {
    eng::Window* w = Surface(static_cast<int>(state.range(0)));
    if (!w) return state.SkipWithError("no offscreen GL surface");
    eng::Engine engine;
    engine.Service<eng::Presenter>().SetWindow(w);
    eng::GameObject::Create("Camera").AddComponent<eng::Camera>();
    RunFrames(state, engine);
    engine.Service<eng::Presenter>().SetWindow(nullptr);
}

void BM_Demo100Meshes(benchmark::State& state) {
    eng::Window* w = Surface(static_cast<int>(state.range(0)));
    if (!w) return state.SkipWithError("no offscreen GL surface");
    eng::Engine engine;
    engine.Service<eng::Presenter>().SetWindow(w);
    demo::BuildDemoScene(100);
    engine.Frame();  // uploads
    RunFrames(state, engine);
    engine.Service<eng::Presenter>().SetWindow(nullptr);
}

}  // namespace

// Argument: MSAA samples (0: none, as tests use; 4: as windows and shots use).
BENCHMARK(BM_BaselineGradientOnly)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Demo100Meshes)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
