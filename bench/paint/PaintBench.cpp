// One frame of the paint canvas (450 x 800) as a round plays it: four brush stamps along wandering
// paths, a bucket splash every two seconds, the texture refreshed, and the area count once a
// second. "kept" is the game's way: stamps write the colour array and its byte mirror and keep the
// sampled count up to date, only the rows that changed are copied and uploaded, and the count
// reads the kept figures. "naive" is the plain way: the same stamps into the colour array, then
// the whole array converted and uploaded every frame, and every tenth entry rescanned every
// second. Both run the same recorded stamp stream in the same run; the kept case reports its cost
// as a share of the naive one (vsNaive) and checks the two counts agree every second.
// Run with SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>

#include <glm/common.hpp>

#include "engine/app/Window.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "game/minigames/paint/PaintPictures.h"
#include "game/minigames/paint/PaintSurface.h"

namespace {

constexpr int kWidth = 450, kHeight = 800;
constexpr int kFrames = 600;  // ten seconds at 60 frames a second, then the stream repeats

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

const std::array<glm::vec4, 4> kColors = {eng::Color::Hex(0x8A50FF), eng::Color::Hex(0xFF9F1C),
                                          eng::Color::Hex(0x1FB5A8), eng::Color::Hex(0xFF5D8F)};

struct StampEvent {
    bool splash;
    int who;
    glm::vec2 uv;
};

// The recorded stream: per frame four brush stamps (contestants drifting about), plus a splash
// every 120 frames.
const std::vector<std::vector<StampEvent>>& Stream() {
    static std::vector<std::vector<StampEvent>> frames;
    if (!frames.empty()) return frames;
    std::mt19937 rng(9);
    std::normal_distribution<float> step(0.0f, 0.004f);
    std::array<glm::vec2, 4> at{glm::vec2(0.2f, 0.3f), glm::vec2(0.4f, 0.35f), glm::vec2(0.6f, 0.3f),
                                glm::vec2(0.8f, 0.35f)};
    std::array<glm::vec2, 4> vel{};
    frames.resize(kFrames);
    for (int f = 0; f < kFrames; ++f) {
        for (int i = 0; i < 4; ++i) {
            vel[size_t(i)] = glm::clamp(vel[size_t(i)] + glm::vec2(step(rng), step(rng)), -0.01f, 0.01f);
            at[size_t(i)] = glm::clamp(at[size_t(i)] + vel[size_t(i)], 0.02f, 0.98f);
            frames[size_t(f)].push_back({false, i, at[size_t(i)]});
        }
        if (f % 120 == 60) frames[size_t(f)].push_back({true, (f / 120) % 4, at[size_t((f / 120) % 4)]});
    }
    return frames;
}

const game::StampPicture& Brush() {
    static const game::StampPicture p = game::paint_pictures::Brush(11);
    return p;
}
const game::StampPicture& Splat() {
    static const game::StampPicture p = game::paint_pictures::Splash(88, 7);
    return p;
}

// The plain stamp: the same clipped rows, straight into the colour array.
void NaiveStamp(std::vector<glm::vec4>& c, const game::StampPicture& p, glm::vec2 uv, glm::vec4 color) {
    const int cx = static_cast<int>(uv.x * kWidth), cy = static_cast<int>(uv.y * kHeight);
    for (int i = 0; i < p.height; ++i) {
        const int d = cy + i - p.height / 2;
        if (d < 0 || d > kHeight - 1) continue;
        for (int j = 0; j < p.width; ++j) {
            const int k = d * kWidth + cx - p.width / 2 + j;
            if (k < d * kWidth) continue;
            if (k >= (d + 1) * kWidth) break;
            if (p.pixels[size_t(i * p.width + j)].a > 0.9f) c[size_t(k)] = color;
        }
    }
}

std::array<int, 4> NaiveCount(const std::vector<glm::vec4>& c) {
    std::array<int, 4> counts{};
    int total = 0;
    for (size_t k = 0; k < c.size(); k += 10) {
        ++total;
        for (size_t i = 0; i < 4; ++i)
            if (c[k].r == kColors[i].r && c[k].g == kColors[i].g && c[k].b == kColors[i].b) {
                ++counts[i];
                break;
            }
    }
    std::array<int, 4> out{};
    for (size_t i = 0; i < 4; ++i) out[i] = game::PaintSurface::Percent(counts[i], total);
    return out;
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

double naiveSecondsPerFrame = 0.0;

void BM_PaintFrame_Naive(benchmark::State& state) {
    if (!Surface()) return state.SkipWithError("no offscreen GL surface");
    eng::Texture tex(kWidth, kHeight, glm::vec4(0.0f));
    tex.Upload();
    std::vector<glm::vec4> colors(size_t(kWidth) * kHeight, glm::vec4(0.0f));
    const auto& stream = Stream();
    int frame = 0;
    std::array<int, 4> last{};
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (const StampEvent& e : stream[size_t(frame % kFrames)])
            NaiveStamp(colors, e.splash ? Splat() : Brush(), e.uv, kColors[size_t(e.who)]);
        uint8_t* px = tex.mutableData().data();
        for (size_t k = 0; k < colors.size(); ++k) {
            px[k * 4 + 0] = ToByte(colors[k].r);
            px[k * 4 + 1] = ToByte(colors[k].g);
            px[k * 4 + 2] = ToByte(colors[k].b);
            px[k * 4 + 3] = ToByte(colors[k].a);
        }
        tex.MarkAllDirty();
        tex.Apply();
        tex.Upload();
        glFinish();
        if (++frame % 60 == 0) last = NaiveCount(colors);
        benchmark::DoNotOptimize(last);
    }
    naiveSecondsPerFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                           static_cast<double>(state.iterations());
    state.counters["rowsSent"] = tex.lastUploadRows();
}

void BM_PaintFrame_Kept(benchmark::State& state) {
    if (!Surface()) return state.SkipWithError("no offscreen GL surface");
    eng::Texture tex(kWidth, kHeight, glm::vec4(0.0f));
    tex.Upload();
    game::PaintSurface surface(kWidth, kHeight, kColors);
    surface.ClearDirtyRows();
    std::vector<glm::vec4> check(size_t(kWidth) * kHeight,
                                 glm::vec4(0.0f));  // the naive array, for the agreement check
    const auto& stream = Stream();
    int frame = 0, rows = 0, mismatches = 0;
    std::array<int, 4> last{};
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const size_t rowBytes = size_t(kWidth) * 4;
        for (const StampEvent& e : stream[size_t(frame % kFrames)]) {
            surface.Stamp(e.splash ? Splat() : Brush(), e.uv, kColors[size_t(e.who)]);
            int lo = 0, hi = -1;
            if (surface.dirtyRows(lo, hi)) {
                std::copy_n(surface.bytes().data() + size_t(lo) * rowBytes, size_t(hi - lo + 1) * rowBytes,
                            tex.mutableData().data() + size_t(lo) * rowBytes);
                tex.MarkDirty(lo, hi);
                surface.ClearDirtyRows();
            }
        }
        tex.Apply();
        tex.Upload();
        glFinish();
        rows = tex.lastUploadRows();
        const bool second = ++frame % 60 == 0;
        if (second) last = surface.Scores();
        benchmark::DoNotOptimize(last);
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(spent);
        seconds += spent;
        // Outside the timing: the same stamps the plain way, and the two counts compared.
        for (const StampEvent& e : stream[size_t((frame - 1) % kFrames)])
            NaiveStamp(check, e.splash ? Splat() : Brush(), e.uv, kColors[size_t(e.who)]);
        if (second && NaiveCount(check) != last) ++mismatches;
    }
    const double perFrame = seconds / static_cast<double>(state.iterations());
    state.counters["rowsSent"] = rows;
    state.counters["countMismatches"] = mismatches;
    state.counters["vsNaive"] = naiveSecondsPerFrame > 0.0 ? perFrame / naiveSecondsPerFrame : 0.0;
    state.counters["usPerFrame"] = perFrame * 1e6;
}

// The naive case runs first: the kept case's share is taken against it.
BENCHMARK(BM_PaintFrame_Naive)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_PaintFrame_Kept)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
