// Cost of refreshing the paint canvas's 450 x 800 RGBA texture each frame: uploading only the
// changed rows (5 % of them, one band as a brush stamp makes) against uploading the whole texture,
// in the same run. A third case spreads the same 5 % over two bands far apart: each run of changed
// rows is sent on its own, so it costs about what one band does. Counters: rows sent per upload and the
// cost relative to the whole upload. Run with SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <memory>

#include "engine/app/Window.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace {

constexpr int kWidth = 450, kHeight = 800;
constexpr int kChangedRows = kHeight / 20;  // 5 %

eng::Window* Surface() {
    static std::unique_ptr<eng::Window> window;
    if (!window) {
        eng::WindowOptions o;
        o.headless = true;
        o.width = 64;
        o.height = 64;
        o.msaaSamples = 0;
        window = eng::Window::Open(o);
    }
    return window.get();
}

enum class Change { Band, WholeTexture, TwoFarBands };

// Seconds of one whole upload, measured once per run so every case can report its ratio.
double WholeUploadSeconds(eng::Texture& tex) {
    static double seconds = 0.0;
    if (seconds > 0.0) return seconds;
    constexpr int n = 50;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        tex.MarkAllDirty();
        tex.Apply();
        tex.Upload();
        glFinish();
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / n;
    return seconds;
}

void BM_CanvasUpload(benchmark::State& state) {
    if (!Surface()) return state.SkipWithError("no offscreen GL surface");
    const auto change = static_cast<Change>(state.range(0));
    eng::Texture tex(kWidth, kHeight, glm::vec4(0.0f));
    tex.Upload();  // first upload makes the GL texture
    const double whole = WholeUploadSeconds(tex);
    int frame = 0, rows = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const glm::vec4 paint = (frame++ & 1) ? eng::Color::Hex(0x8A50FF) : eng::Color::Hex(0xFF9F1C);
        uint8_t* px = tex.mutableData().data();
        const int y0 = (frame * 37) % (kHeight - kChangedRows);
        auto paintRows = [&](int from, int count) {
            for (int y = from; y < from + count; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    uint8_t* p = px + (static_cast<size_t>(y) * kWidth + x) * 4;
                    p[0] = static_cast<uint8_t>(paint.r * 255);
                    p[1] = static_cast<uint8_t>(paint.g * 255);
                    p[2] = static_cast<uint8_t>(paint.b * 255);
                    p[3] = 255;
                }
            tex.MarkDirty(from, from + count - 1);
        };
        switch (change) {
            case Change::Band:
                paintRows(y0, kChangedRows);
                break;
            case Change::WholeTexture:
                paintRows(y0, kChangedRows);
                tex.MarkAllDirty();
                break;
            case Change::TwoFarBands:
                paintRows(0, kChangedRows / 2);
                paintRows(kHeight - kChangedRows / 2, kChangedRows / 2);
                break;
        }
        tex.Apply();
        tex.Upload();
        glFinish();  // count the driver's copy
        rows = tex.lastUploadRows();
    }
    const double perUpload = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                             static_cast<double>(state.iterations());
    state.counters["rowsSent"] = rows;
    state.counters["vsWhole"] = whole > 0.0 ? perUpload / whole : 0.0;
    state.SetLabel(change == Change::Band           ? "5% rows, one band"
                   : change == Change::WholeTexture ? "whole texture"
                                                    : "5% rows, two far bands");
}
BENCHMARK(BM_CanvasUpload)
    ->Arg(static_cast<int>(Change::WholeTexture))
    ->Arg(static_cast<int>(Change::Band))
    ->Arg(static_cast<int>(Change::TwoFarBands))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
