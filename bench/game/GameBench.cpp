// The real game scenes, autoplayed: per-frame cost of each mini-game's scene over 30 s of play,
// logic and physics only (headless, nothing drawn) and with rendering (offscreen at 1080 x 1920).
// Then the same again pinned to two cores, as a small phone or CI machine would run it.
//
//   bench_game [--seconds S] [--cores LIST] [--no-render] [--scene NAME] [--side-by-side]
//
// --side-by-side runs only the comparison with bare Bullet (for profiling the game frame in play).
//
// Each mini-game adds its scene to kScenes below. Figures: mean, median, 95th percentile and
// worst frame in microseconds of wall time, and frames per second of the mean.
#include <dlfcn.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Presenter.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PrefStore.h"
#include "game/scenes/DudurEdeZadirScene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/DuveroVevScene.h"
#include "game/scenes/RozeriZirodScene.h"
#include "game/scenes/VurizoDorozScene.h"
#include "bench/game/BareBulletTwin.h"
#include "bench/game/PinataBaseline.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/MiniGameCommonController.h"

extern char** environ;

namespace {

struct SceneCase {
    const char* name;
    int buildIndex;
    bool bareTwin;
};

// One row per mini-game scene.
// bareTwin: measured side by side with its bodies in bare Bullet (Vurizo Doroz has a hand-built
// baseline of its own, bench/game/PinataBaseline.h).
const SceneCase kScenes[] = {
    {"RozeriZirod", game::RozeriZirodScene::kBuildIndex, true},
    {"VurizoDoroz", game::VurizoDorozScene::kBuildIndex, false},
    {"DuveroVev", game::DuveroVevScene::kBuildIndex, true},
    {"DudurEdeZadir", game::DudurEdeZadirScene::kBuildIndex, true},
};

struct Figures {
    double mean = 0, median = 0, p95 = 0, worst = 0;
    int frames = 0;
    double glDrawsMean = -1, glDrawsMax = -1;  // draw calls per frame at the GL library (-1: not counted)
};

// Draw calls so far, counted in front of the GL library by the preloaded shim (bench/render_load).
long (*glDrawCalls)() = nullptr;

Figures Summarise(std::vector<double> us) {
    Figures f;
    if (us.empty()) return f;
    f.frames = static_cast<int>(us.size());
    for (double v : us) f.mean += v;
    f.mean /= static_cast<double>(us.size());
    std::sort(us.begin(), us.end());
    f.median = us[us.size() / 2];
    f.p95 = us[std::min(us.size() - 1, us.size() * 95 / 100)];
    f.worst = us.back();
    return f;
}

// Plays the scene by autoplay for `seconds` of game time at 1/60 s and times every frame. The
// first second (scene build, first frames) is left out of the figures.
Figures Play(const SceneCase& scene, double seconds, eng::Window* window) {
    eng::Prefs::UseMemory();
    game::SetAutoplay(true);
    eng::EngineConfig config;
    config.frameDt = 1.0 / 60.0;
    config.seed = 7;
    config.headless = true;
    std::vector<double> us, draws;
    {
        eng::Engine engine(config);
        if (window) engine.Service<eng::Presenter>().SetWindow(window);
        game::RegisterGameScenes();
        eng::SceneManager::LoadScene(scene.buildIndex);
        const int warmup = 60;
        const int frames = static_cast<int>(seconds * 60.0);
        us.reserve(static_cast<size_t>(frames));
        for (int i = 0; i < warmup + frames && !engine.quitRequested(); ++i) {
            const long drawsBefore = glDrawCalls ? glDrawCalls() : 0;
            const auto t0 = std::chrono::steady_clock::now();
            engine.Frame();
            const auto t1 = std::chrono::steady_clock::now();
            if (i >= warmup) us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            if (i >= warmup && window && glDrawCalls) draws.push_back(double(glDrawCalls() - drawsBefore));
        }
        if (window) engine.Service<eng::Presenter>().SetWindow(nullptr);
    }
    game::SetAutoplay(false);
    Figures f = Summarise(std::move(us));
    if (!draws.empty()) {
        f.glDrawsMax = *std::max_element(draws.begin(), draws.end());
        f.glDrawsMean = 0;
        for (double d : draws) f.glDrawsMean += d / double(draws.size());
    }
    return f;
}

// A mini-game in play (after the count-down), each game frame followed in the same run by the
// same bodies, joints and solids stepped in bare Bullet (bench/game/BareBulletTwin.h), side by side.
void RunSideBySide(const SceneCase& scene, double seconds, const std::string& cores) {
    eng::Prefs::UseMemory();
    game::SetAutoplay(true);
    eng::EngineConfig config;
    config.frameDt = 1.0 / 60.0;
    config.seed = 7;
    config.headless = true;
    std::vector<double> gameUs, bareUs;
    int bodies = 0, joints = 0, solids = 0;
    {
        eng::Engine engine(config);
        game::RegisterGameScenes();
        eng::SceneManager::LoadScene(scene.buildIndex);
        auto inPlay = [] {
            const auto& round = game::MiniGameCommonController::instance;
            return round && round->GetGameplayState() == game::GameplayState::GameplayInProgress;
        };
        for (int i = 0; i < 60 * 15 && !inPlay(); ++i) engine.Frame();
        for (int i = 0; i < 30 && inPlay(); ++i) engine.Frame();  // the first frames of play settle
        auto& physics = engine.Service<eng::PhysicsWorld>();
        bench::BareBulletTwin twin;
        bodies = twin.bodies(), joints = twin.joints(), solids = twin.solids();
        const int frames = static_cast<int>(seconds * 60.0);
        gameUs.reserve(size_t(frames));
        bareUs.reserve(size_t(frames));
        for (int i = 0; i < frames && inPlay(); ++i) {
            const uint64_t before = physics.stepCount();
            const auto t0 = std::chrono::steady_clock::now();
            engine.Frame();
            const auto t1 = std::chrono::steady_clock::now();
            const int steps = static_cast<int>(physics.stepCount() - before);
            twin.Sync();
            const auto t2 = std::chrono::steady_clock::now();
            twin.Step(steps);
            const auto t3 = std::chrono::steady_clock::now();
            gameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            bareUs.push_back(std::chrono::duration<double, std::micro>(t3 - t2).count());
        }
    }
    game::SetAutoplay(false);
    const Figures g = Summarise(std::move(gameUs)), b = Summarise(std::move(bareUs));
    std::printf("%-14s %-22s cores=%-6s frames=%5d  mean %8.1f us  median %8.1f us  p95 %8.1f us\n", scene.name,
                "in play, logic+physics", cores.c_str(), g.frames, g.mean, g.median, g.p95);
    std::printf("%-14s %-22s cores=%-6s frames=%5d  mean %8.1f us  median %8.1f us  p95 %8.1f us  (%d bodies, %d joints, %d solids)\n",
                scene.name, "bare Bullet, same bodies", cores.c_str(), b.frames, b.mean, b.median, b.p95, bodies, joints,
                solids);
    std::printf("%-14s ratio game/bare cores=%-6s mean %.2f  median %.2f  (goal <= 1.25)\n", scene.name, cores.c_str(),
                b.mean > 0 ? g.mean / b.mean : 0.0, b.median > 0 ? g.median / b.median : 0.0);
    std::fflush(stdout);
}

void Print(const char* scene, const char* mode, const std::string& cores, const Figures& f) {
    std::printf("%-14s %-22s cores=%-6s frames=%5d  mean %8.1f us  median %8.1f us  p95 %8.1f us  worst %9.1f us  (%6.1f fps)\n",
                scene, mode, cores.c_str(), f.frames, f.mean, f.median, f.p95, f.worst, f.mean > 0 ? 1e6 / f.mean : 0.0);
    if (f.glDrawsMean >= 0)
        std::printf("%-14s %-22s cores=%-6s GL draw calls per frame: mean %.0f, max %.0f\n", scene, mode, cores.c_str(),
                    f.glDrawsMean, f.glDrawsMax);
    std::fflush(stdout);
}

bool Pin(const std::string& list) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (size_t i = 0; i < list.size();) {
        const size_t comma = list.find(',', i);
        CPU_SET(std::atoi(list.substr(i, comma - i).c_str()), &set);
        if (comma == std::string::npos) break;
        i = comma + 1;
    }
    return sched_setaffinity(0, sizeof(set), &set) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 30.0;
    std::string cores = "all", only;
    bool render = true, child = false, sideBySideOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (a == "--cores" && i + 1 < argc) cores = argv[++i], child = true;
        else if (a == "--no-render") render = false;
        else if (a == "--side-by-side") sideBySideOnly = true, render = false;
        else if (a == "--scene" && i + 1 < argc) only = argv[++i];
        else if (a.rfind("--benchmark", 0) == 0) continue;  // make bench passes Google Benchmark flags to all
        else {
            std::fprintf(stderr, "usage: bench_game [--seconds S] [--cores LIST] [--no-render] [--scene NAME] [--side-by-side]\n");
            return 2;
        }
    }
    if (!(seconds > 0.0 && seconds <= 600.0)) {
        std::fprintf(stderr, "bench_game: --seconds must be in (0, 600]\n");
        return 2;
    }
    if (child && !Pin(cores)) {
        std::fprintf(stderr, "bench_game: cannot pin to cores %s\n", cores.c_str());
        return 1;
    }
#ifdef PG_GL_DRAW_SHIM
    // Draw calls are counted where they reach the GL library: run again with the counting shim.
    glDrawCalls = reinterpret_cast<long (*)()>(dlsym(RTLD_DEFAULT, "pg_gl_draw_calls"));
    if (!glDrawCalls && render && !getenv("PG_NO_GL_SHIM") && access(PG_GL_DRAW_SHIM, R_OK) == 0) {
        setenv("LD_PRELOAD", PG_GL_DRAW_SHIM, 1);
        setenv("PG_NO_GL_SHIM", "1", 1);  // one attempt only
        execv("/proc/self/exe", argv);
    }
#endif
    eng::Log::SetConsole(true, eng::LogLevel::Warning);
    // Logic and physics first, before any graphics context exists (with one current, the renderer
    // would draw even without a presenter).
    for (const SceneCase& scene : kScenes)
        if ((only.empty() || only == scene.name) && !sideBySideOnly)
            Print(scene.name, "logic+physics", cores, Play(scene, seconds, nullptr));
    for (const SceneCase& scene : kScenes)
        if ((only.empty() || only == scene.name) && scene.bareTwin) RunSideBySide(scene, seconds, cores);
    if (only.empty() || only == "VurizoDoroz") bench::RunPinataBaseline(seconds, cores);
    std::unique_ptr<eng::Window> window;
    if (render) {
        eng::WindowOptions wo;
        wo.headless = true;
        wo.width = 1080;
        wo.height = 1920;
        std::string error;
        window = eng::Window::Open(wo, &error);
        if (!window) std::fprintf(stderr, "bench_game: no offscreen context (%s): rendering skipped\n", error.c_str());
    }
    for (const SceneCase& scene : kScenes)
        if (window && (only.empty() || only == scene.name))
            Print(scene.name, "rendered 1080x1920", cores, Play(scene, seconds, window.get()));
    window.reset();
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("peak RSS cores=%-6s %.0f MB (start-up, reloads, screens, MSAA against FXAA: bench_render_load)\n",
                    cores.c_str(), double(usage.ru_maxrss) / 1024.0);
    }
    // The same on two cores, in a child process pinned before it makes any thread.
    if (!child && sysconf(_SC_NPROCESSORS_ONLN) > 2) {
        std::vector<std::string> args = {argv[0], "--cores", "0,1", "--seconds", std::to_string(seconds)};
        if (!render) args.push_back("--no-render");
        if (sideBySideOnly) args.push_back("--side-by-side");
        if (!only.empty()) args.insert(args.end(), {"--scene", only});
        std::vector<char*> cargs;
        for (auto& s : args) cargs.push_back(s.data());
        cargs.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, cargs.data(), environ) != 0) return 1;
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    }
    return 0;
}
