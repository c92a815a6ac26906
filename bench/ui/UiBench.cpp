// Laying out and drawing a busy screen: 200 elements (100 images, 100 labels of 20 glyphs, so
// 2,000 glyphs) on a 1080 x 1920 canvas. The baseline is the same screen with its layout cached
// (nothing changed since the last frame); the others force a full text layout every frame and,
// when a GL context can be opened offscreen, draw it too (llvmpipe: mostly fill cost); the last
// draws the unchanged screen, whose draw data is kept from the frame before.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace eng;

struct Screenful {
    std::vector<Label*> labels;
    Screenful() {
        Screen::SetSize(1080, 1920);
        GameObject& root = GameObject::Create("Canvas");
        root.AddComponent<RectTransform>();
        Canvas& canvas = root.AddComponent<Canvas>();
        for (int i = 0; i < 100; ++i) {
            GameObject& row = GameObject::Create("Row", &canvas.transform());
            RectTransform& rt = row.AddComponent<RectTransform>();
            rt.SetSizeDelta({480, 70});
            rt.SetAnchoredPosition({float(i % 2) * 500 - 250, 900 - float(i / 2) * 36});
            row.AddComponent<UiImage>().color = {0.3f, 0.6f, 1.0f, 0.8f};
            GameObject& text = GameObject::Create("Text", &row.transform());
            RectTransform& trt = text.AddComponent<RectTransform>();
            trt.SetAnchors({0, 0}, {1, 1});
            trt.SetSizeDelta({0, 0});
            Label& label = text.AddComponent<Label>();
            label.fontSize = 44;
            label.outlineWidth = 4;
            label.text = "Rank " + std::to_string(1000 + i) + ": 12,345 pts!!";  // 20 glyphs with ink
            labels.push_back(&label);
        }
    }
    size_t Glyphs() {
        size_t n = 0;
        for (Label* l : labels) n += l->layout().glyphs.size();
        return n;
    }
};

void Run(benchmark::State& state, bool relayout, bool draw) {
    std::unique_ptr<Window> window;
    if (draw) {
        WindowOptions options;
        options.headless = true;
        options.width = 1080;
        options.height = 1920;
        options.msaaSamples = 0;
        std::string error;
        window = Window::Open(options, &error);
        if (!window) {
            state.SkipWithError(("no GL context: " + error).c_str());
            return;
        }
    }
    Engine engine;
    FontLibrary::Get(FontFace::Body);
    Screenful screen;
    UiSystem& ui = engine.Service<UiSystem>();
    ui.OnRender();
    int frame = 0;
    for (auto _ : state) {
        if (relayout)
            for (Label* l : screen.labels) l->text[7] = char('0' + (frame % 10));
        ++frame;
        ui.OnRender();
        if (draw) glFinish();
        benchmark::DoNotOptimize(ui.lastMesh().vertices.data());
    }
    state.counters["elements"] = double(screen.labels.size() * 2);
    state.counters["glyphs"] = double(screen.Glyphs());
    state.counters["vertices"] = double(ui.lastMesh().vertices.size());
    state.counters["drew"] = ui.drewLastFrame() ? 1 : 0;
}

void BM_UiCachedLayout(benchmark::State& state) { Run(state, false, false); }
void BM_UiRelayoutEveryFrame(benchmark::State& state) { Run(state, true, false); }
void BM_UiRelayoutAndDraw(benchmark::State& state) { Run(state, true, true); }
// Drawn with nothing changed: the kept draw data is drawn again, neither built nor uploaded (the
// case above builds and uploads it every frame, as every frame did before).
void BM_UiSteadyDraw(benchmark::State& state) { Run(state, false, true); }

BENCHMARK(BM_UiCachedLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiRelayoutEveryFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiRelayoutAndDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiSteadyDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
