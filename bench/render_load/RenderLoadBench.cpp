// Render and load cost of the game as a player meets it, in one run:
//  - start-up: the shipped binary started as a player starts it (a window, here on SDL's offscreen
//    driver), from the moment it is started to its first frame on screen (the shim's first swap),
//    and to the main menu ready for input (its log line), less the splash's designed waits; with
//    the main thread's CPU time, which a busy machine does not stretch;
//  - play: the Rozeri Zirod scene autoplayed at 1080 x 1920 offscreen, with 4x MSAA and without:
//    draw calls per frame counted where they reach the GL library (the preloaded counting shim,
//    libpg_gl_draw_shim.so), the renderer's own count, frame times;
//  - round reloads of each of the four mini-games: the same reload the round's end asks for, timed
//    frame by frame (wall and main-thread CPU), with what the art cache drew or read for them;
//  - peak RSS of the rendered run;
//  - screens: each named screenshot scenario run by the shots binary under the shim, the draw
//    calls of its captured frame.
// It re-runs itself with the shim preloaded when started without it. Not a test: it prints figures.
//
// bench_render_load [--frames N] [--reloads K] [--aa msaa|fxaa] [--screens a,b,...] [--no-startup] [--no-screens]
//                   [--games 3,4,5,6] [--startup-only]
#include <GLES3/gl3.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Presenter.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MemoryPolicy.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MultisampleTarget.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Renderer.h"
#include "engine/ui/art/ArtCache.h"
#include "game/scenes/FrontEndScenes.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RozeriZirodScene.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

long (*glDraws)() = nullptr;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Series {
    std::vector<double> v;
    void Add(double x) { v.push_back(x); }
    double Median() const {
        if (v.empty()) return 0;
        auto c = v;
        std::nth_element(c.begin(), c.begin() + long(c.size() / 2), c.end());
        return c[c.size() / 2];
    }
    double Max() const { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
    double Mean() const { return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size()); }
};

// Resident memory now, MB (the stages of the run, to see where memory goes).
double RssMb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

fs::path ExeDir() { return fs::canonical("/proc/self/exe").parent_path(); }

// Starts argv with extra environment entries (its output to /dev/null when quiet: the child's log
// would drown the figures); returns its pid, or -1 when it could not fork.
pid_t StartChild(const std::vector<std::string>& args, const std::vector<std::string>& env, bool quiet) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
    if (FILE* null = quiet ? std::fopen("/dev/null", "w") : nullptr) {
        dup2(fileno(null), 1);
        dup2(fileno(null), 2);
    }
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

// Runs argv with extra environment entries; returns its exit status (-1 when it could not start).
int Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, long* maxRssKb = nullptr,
          bool quiet = true) {
    const pid_t pid = StartChild(args, env, quiet);
    if (pid < 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) < 0) return -1;
    if (maxRssKb) *maxRssKb = usage.ru_maxrss;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> ReadLines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

double ThreadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The CPU seconds the main thread of process pid has used so far (its utime + stime).
double MainThreadCpu(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string f;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::stoull(f);
        if (i == 15) stime = std::stoull(f);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// Starts the game in a window and stops it (SIGTERM) `afterSeconds` after its log holds `line`,
// or after `timeoutSeconds`; the log's text is returned, the child's peak RSS in *maxRssKb and its
// main thread's CPU seconds just before the stop in *mainThreadCpuAtStop.
std::string RunUntilLogged(const std::vector<std::string>& args, const std::vector<std::string>& env,
                           const fs::path& log, const std::string& line, double timeoutSeconds, long* maxRssKb,
                           double afterSeconds = 0, double* mainThreadCpuAtStop = nullptr) {
    const pid_t pid = StartChild(args, env, true);
    if (pid < 0) return {};
    std::string text;
    for (int waited = 0; waited < int(timeoutSeconds * 10); ++waited) {
        usleep(100000);
        std::ifstream in(log);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (text.find(line) != std::string::npos) break;
        if (waitpid(pid, nullptr, WNOHANG) == pid) return text;  // ended by itself
    }
    if (afterSeconds > 0) usleep(useconds_t(afterSeconds * 1e6));
    if (mainThreadCpuAtStop) *mainThreadCpuAtStop = MainThreadCpu(pid);
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (maxRssKb) *maxRssKb = usage.ru_maxrss;
    std::ifstream in(log);  // with the lines of the stop ("Ran N frames")
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return text;
}

// The time since start of the log line holding text[at] ("[  0.435] [info] ...").
bool LineTime(const std::string& text, size_t at, double* seconds) {
    const size_t lineStart = text.rfind('\n', at);
    return std::sscanf(text.c_str() + (lineStart == std::string::npos ? 0 : lineStart + 1), "[%lf]", seconds) == 1;
}

double MonotonicNow() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Start-ups measured for each figure (their median is reported).
constexpr int kStartupRuns = 5;

void Startup(const fs::path& work) {
    const fs::path game = ExeDir() / ".." / ".." / "game" / "partygame";
    const fs::path shim = ExeDir() / "libpg_gl_draw_shim.so";
    if (!fs::exists(game)) {
        std::printf("startup: %s not built\n", game.c_str());
        return;
    }
    Series runs;
    for (int run = 0; run < kStartupRuns; ++run) {
        const fs::path data = work / ("startup-data-" + std::to_string(run)), frames = work / "startup-frames.txt";
        fs::remove_all(data);
        fs::remove(frames);
        const double started = MonotonicNow();
        Spawn({game.string(), "--frames", "3", "--data-dir", data.string()},
              {"LD_PRELOAD=" + shim.string(), "PG_GL_DRAW_LOG=" + frames.string(), "SDL_VIDEODRIVER=offscreen"});
        const auto lines = ReadLines(frames);
        double at = 0;
        int draws = 0, blits = 0;
        if (lines.empty() || std::sscanf(lines.front().c_str(), "%d %d %lf", &draws, &blits, &at) != 3) continue;
        runs.Add(at - started);
    }
    // The art cache of this build is warm after the first run of the build (any earlier command counts).
    std::printf("startup: start of partygame to its first frame on screen (fresh data folder): median %.3f s "
                "max %.3f s over %zu runs\n",
                runs.Median(), runs.Max(), runs.v.size());

    // To the main menu ready for input, less the splash's designed waits (the publisher animation
    // and splashDelay); the smaller designed waits (the game splash's 0.3 s on screen before the
    // services start, the 0.2 s before the game splash loads) are left in. Wall time stretches on a
    // busy machine (a frame's time counts at most 0.1 s towards a wait); the main thread's CPU time
    // to the same line is the figure that does not.
    const double designed = game::StartupScene::kPublisherSplashSeconds + game::GameSplashScene::kSplashDelay;
    // The main thread's CPU to the line includes every frame drawn meanwhile (the splash's
    // animations); the scene loads' own CPU (their log lines) is the start-up's building work.
    // Where the wall time goes, from the log's times: the window and its GL context (before the
    // first scene), the main menu's build, and its first frame (the build's end to the ready line).
    Series wall, cpu, own, rss, window, menuBuild, menuFrame;
    int lastFrame = 0;
    for (int run = 0; run < kStartupRuns; ++run) {
        const fs::path data = work / ("menu-data-" + std::to_string(run)), log = data / "log.txt";
        fs::remove_all(data);
        fs::create_directories(data);
        long maxRss = 0;
        const std::string text = RunUntilLogged({game.string(), "--data-dir", data.string(), "--log", log.string()},
                                                {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}, log,
                                                "Main menu ready for input", 60, &maxRss);
        const size_t at = text.find("Main menu ready for input");
        if (at == std::string::npos) continue;
        double seconds = 0, process = 0, mainThread = 0;
        int frame = 0;
        if (!LineTime(text, at, &seconds)) continue;
        if (std::sscanf(text.c_str() + at, "Main menu ready for input (%lf s CPU, %lf s of it on the main thread; frame %d",
                        &process, &mainThread, &frame) != 3)
            continue;
        double loads = 0;
        for (size_t p = text.find(" loaded in "); p != std::string::npos && p < at; p = text.find(" loaded in ", p + 1)) {
            double ms = 0, cpuMs = 0;
            if (std::sscanf(text.c_str() + p, " loaded in %lf ms (%lf ms CPU)", &ms, &cpuMs) == 2) loads += cpuMs / 1e3;
        }
        wall.Add(seconds - designed);
        cpu.Add(mainThread);
        own.Add(loads);
        double windowAt = 0, menuAt = 0, menuMs = 0, menuCpuMs = 0;
        if (const size_t w = text.find("] [info] Window:"); w != std::string::npos && LineTime(text, w, &windowAt))
            window.Add(windowAt);
        if (const size_t m = text.find("Scene 'MainScene' loaded in"); m != std::string::npos && m < at) {
            if (LineTime(text, m, &menuAt) &&
                std::sscanf(text.c_str() + m, "Scene 'MainScene' loaded in %lf ms (%lf ms CPU)", &menuMs, &menuCpuMs) == 2) {
                menuBuild.Add(menuMs);
                menuFrame.Add((seconds - menuAt) * 1e3);
            }
        }
        lastFrame = frame;
        rss.Add(double(maxRss) / 1024.0);
    }
    std::printf("startup: to the main menu ready for input, less %.1f s of designed waits: median %.3f s wall "
                "(max %.3f); main thread CPU to it median %.3f s (%d frames drawn), of which the scene loads "
                "median %.3f s; peak RSS median %.0f MB; over %zu runs\n",
                designed, wall.Median(), wall.Max(), cpu.Median(), lastFrame, own.Median(), rss.Median(), wall.v.size());
    std::printf("startup: of it (medians): window and GL context %.3f s, the 0.3 s game splash wait, main menu build "
                "%.1f ms, its first frame %.1f ms; the rest is frames past the 0.1 s a frame counts for\n",
                window.Median(), menuBuild.Median(), menuFrame.Median());
}

void Screens(const fs::path& work, const std::vector<std::string>& names) {
    const fs::path shots = ExeDir() / ".." / ".." / "tools" / "shots" / "shots";
    const fs::path shim = ExeDir() / "libpg_gl_draw_shim.so";
    if (!fs::exists(shots)) {
        std::printf("screens: %s not built\n", shots.c_str());
        return;
    }
    int worst = 0;
    for (const auto& name : names) {
        const fs::path log = work / ("draws-" + name + ".txt");
        fs::remove(log);
        Spawn({shots.string(), "--out", (work / "shots").string(), name},
              {"LD_PRELOAD=" + shim.string(), "PG_GL_DRAW_LOG=" + log.string()});
        const auto lines = ReadLines(log);
        if (lines.empty()) {
            std::printf("screen %-16s no frame drawn\n", name.c_str());
            continue;
        }
        int draws = 0, blits = 0;
        std::sscanf(lines.back().c_str(), "%d %d", &draws, &blits);
        worst = std::max(worst, draws);
        std::printf("screen %-16s GL draw calls %4d  blits %d\n", name.c_str(), draws, blits);
    }
    std::printf("screens: worst GL draw calls %d\n", worst);
}

struct FrameFigures {
    Series ms, gl, own, cpu;  // cpu: the main thread's CPU ms
};

FrameFigures RunFrames(eng::Engine& engine, int frames) {
    FrameFigures f;
    auto& renderer = engine.Service<eng::Renderer>();
    for (int i = 0; i < frames; ++i) {
        const long before = glDraws();
        const auto t0 = Clock::now();
        const double c0 = ThreadCpu();
        engine.Frame();
        glFinish();
        f.ms.Add(Ms(Clock::now() - t0));
        f.cpu.Add((ThreadCpu() - c0) * 1e3);
        f.gl.Add(double(glDraws() - before));
        f.own.Add(renderer.stats().drawCalls);
    }
    return f;
}

void Print(const char* what, const FrameFigures& f) {
    std::printf("%s: frame ms median %.1f max %.1f | GL draw calls mean %.0f max %.0f | renderer count mean %.0f\n",
                what, f.ms.Median(), f.ms.Max(), f.gl.Mean(), f.gl.Max(), f.own.Mean());
}

void Play(const fs::path& work, int frames, int reloads, const std::string& aa, int scene, bool compare) {
    eng::WindowOptions wo;
    wo.headless = true;
    wo.width = 1080;
    wo.height = 1920;
    if (const char* samples = std::getenv("PG_MSAA")) wo.msaaSamples = std::atoi(samples);
    std::printf("play: resident before the window %.0f MB\n", RssMb());
    std::string error;
    auto window = eng::Window::Open(wo, &error);
    if (!window) {
        std::printf("play: no offscreen surface: %s\n", error.c_str());
        return;
    }
    std::printf("play: resident with the window %.0f MB\n", RssMb());
    eng::Prefs::UseMemory();
    eng::DataDirectory::Set((work / "play-data").string());
    game::SetAutoplay(true);
    {
        eng::EngineConfig config;
        config.frameDt = 1.0 / 60.0;
        config.headless = true;
        eng::Engine engine(config);
        engine.Service<eng::Presenter>().SetWindow(window.get());
        game::RegisterGameScenes();
        eng::RenderQuality::Set(aa == "fxaa" ? eng::AntiAliasing::PostProcess : eng::AntiAliasing::Multisample);
        const auto t0 = Clock::now();
        engine.scenes().LoadNow(scene, eng::LoadSceneMode::Single);
        const double build = Ms(Clock::now() - t0);
        const std::string sceneName = eng::SceneManager::GetActiveScene().name();
        std::printf("play: scene %s\n", sceneName.c_str());
        const auto t1 = Clock::now();
        engine.Frame();
        glFinish();
        std::printf("play: scene build %.0f ms, first frame %.0f ms (resident %.0f MB)\n", build, Ms(Clock::now() - t1),
                    RssMb());
        const auto art = eng::art::ArtCache::stats();
        std::printf("play: art cache: %d drawn, %d read from disk, %d shared, %.1f MB kept\n", art.drawn, art.fromDisk,
                    art.shared, double(art.bytes) / 1048576.0);
        if (std::getenv("PG_DUMP_RENDERERS")) {  // what the frame is made of, for finding batches
            std::map<std::string, int> byName;
            for (eng::MeshRenderer* r : engine.Service<eng::Renderer>().meshRenderers()) {
                const eng::Material* m = r->sharedMaterial.get();
                char buf[256];
                std::snprintf(buf, sizeof buf, "%-28s mat %p outline %.3f transp %d", r->mesh ? r->mesh->name.c_str() : "-",
                              static_cast<const void*>(m), m ? m->outlineWidth : 0.0f, m ? int(m->transparent) : 0);
                ++byName[r->gameObject().name + " | " + buf];
            }
            for (auto& [k, n] : byName) std::printf("%4d %s\n", n, k.c_str());
        }

        // The smoothing this run is about first, then the other two for comparison.
        const auto first = aa;
        for (const std::string& mode : {first, std::string(first == "msaa" ? "fxaa" : "msaa"), std::string("none")}) {
            if (!compare && mode != first) continue;
            const int samples = eng::MultisampleTarget::requestedSamples;
            if (mode == "none") eng::MultisampleTarget::requestedSamples = 0;
            eng::RenderQuality::Set(mode == "fxaa" ? eng::AntiAliasing::PostProcess : eng::AntiAliasing::Multisample);
            Print(mode == "msaa" ? "play 4x MSAA" : mode == "fxaa" ? "play FXAA" : "play no AA",
                  RunFrames(engine, mode == first ? frames : frames / 2));
            eng::MultisampleTarget::requestedSamples = samples;
            if (mode == first) {
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                std::printf("play: peak RSS on %s %.0f MB\n", mode.c_str(), double(usage.ru_maxrss) / 1024.0);
            }
        }
        eng::RenderQuality::Set(first == "fxaa" ? eng::AntiAliasing::PostProcess : eng::AntiAliasing::Multisample);
        RunFrames(engine, 5);

        // Round reloads, as the round's end asks for them: the unload and build of the scene (the
        // load the end of the frame applies), and the extra time of the first frame after it (uploads,
        // merged geometry) over the median frame.
        const FrameFigures steady = RunFrames(engine, 30);
        const double median = steady.ms.Median(), medianCpu = steady.cpu.Median();
        Series load, loadCpu, after, afterCpu, hold;
        const auto artBefore = eng::art::ArtCache::stats();
        for (int r = 0; r < reloads; ++r) {
            const std::string name = eng::SceneManager::GetActiveScene().name();
            const auto t0 = Clock::now();
            const double c0 = ThreadCpu();
            engine.scenes().LoadNow(name, eng::LoadSceneMode::Single);
            load.Add(Ms(Clock::now() - t0));
            loadCpu.Add((ThreadCpu() - c0) * 1e3);
            const FrameFigures first = RunFrames(engine, 1);
            after.Add(first.ms.v[0] - median);
            afterCpu.Add(first.cpu.v[0] - medianCpu);
            hold.Add(loadCpu.v.back() + afterCpu.v.back());
            RunFrames(engine, 20);
        }
        const auto artAfter = eng::art::ArtCache::stats();
        std::printf("reload %s: scene unload + build median %.0f ms max %.0f ms (main thread CPU median %.0f ms); "
                    "first frame after it %.0f ms over the median frame (%.1f ms), main thread CPU %.0f ms over its median (%.1f ms); "
                    "over %d reloads; art drawn %d, read from disk %d\n"
                    "reload %s: the frame that holds costs the main thread %.0f ms CPU (median; max %.0f) beyond a steady frame\n",
                    sceneName.c_str(), load.Median(), load.Max(), loadCpu.Median(), after.Median(), median,
                    afterCpu.Median(), medianCpu, reloads, artAfter.drawn - artBefore.drawn, artAfter.fromDisk - artBefore.fromDisk,
                    sceneName.c_str(), hold.Median(), hold.Max());
        engine.Service<eng::Presenter>().SetWindow(nullptr);
    }
    game::SetAutoplay(false);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("play: peak RSS of the whole run %.0f MB\n", double(usage.ru_maxrss) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    eng::MemoryPolicy::Apply();  // the game's allocator policy, so its peak RSS is the game's
    int frames = 300, reloads = 5, scene = game::RozeriZirodScene::kBuildIndex;
    bool compare = true;
    std::vector<int> games = {game::RozeriZirodScene::kBuildIndex, 4, 5, 6};
    bool startup = true, screens = true, playOnly = false, startupOnly = false;
    std::string aa;
    std::vector<std::string> screenNames = {"hud-play", "soccer-goal", "hud-roundover", "results-won",
                                            "results-lost", "tournament-won", "tournament-lost"};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::max(10, std::atoi(argv[++i]));
        else if (a == "--reloads" && i + 1 < argc) reloads = std::max(1, std::atoi(argv[++i]));
        else if (a == "--no-startup") startup = false;
        else if (a == "--play-only") playOnly = true;
        else if (a == "--startup-only") startupOnly = true;
        else if (a == "--scene" && i + 1 < argc) scene = std::atoi(argv[++i]);
        else if (a == "--no-compare") compare = false;
        else if (a == "--games" && i + 1 < argc) {
            games.clear();
            std::stringstream list(argv[++i]);
            for (std::string n; std::getline(list, n, ',');) games.push_back(std::atoi(n.c_str()));
        }
        else if (a == "--aa" && i + 1 < argc) aa = argv[++i];
        else if (a == "--no-screens") screens = false;
        else if (a == "--screens" && i + 1 < argc) {
            screenNames.clear();
            std::stringstream list(argv[++i]);
            for (std::string n; std::getline(list, n, ',');) screenNames.push_back(n);
        }
        // Anything else (e.g. the benchmark runner's --benchmark_min_time) is ignored.
    }
    glDraws = reinterpret_cast<long (*)()>(dlsym(RTLD_DEFAULT, "pg_gl_draw_calls"));
    if (!glDraws) {  // run again with the counting shim in front of the GL library
        const std::string shim = "LD_PRELOAD=" + (ExeDir() / "libpg_gl_draw_shim.so").string();
        putenv(const_cast<char*>(shim.c_str()));
        execv("/proc/self/exe", argv);
        std::fprintf(stderr, "bench_render_load: could not preload the draw-call shim\n");
        return 1;
    }
    eng::Log::SetConsole(true, eng::LogLevel::Warning);
    setvbuf(stdout, nullptr, _IOLBF, 0);
    const fs::path work = fs::temp_directory_path() / ("pg-render-load-" + std::to_string(getpid()));
    fs::create_directories(work);
    if (playOnly) {
        Play(work, frames, reloads, aa == "fxaa" ? "fxaa" : "msaa", scene, compare);
        fs::remove_all(work);
        return 0;
    }
    if (startup || startupOnly) Startup(work);
    if (startupOnly) {
        fs::remove_all(work);
        return 0;
    }
    // Each smoothing in a process of its own, so each peak RSS is its own.
    for (const std::string mode : {"msaa", "fxaa"}) {
        if (!aa.empty() && aa != mode) continue;
        std::printf("---- play, %s first\n", mode.c_str());
        Spawn({"/proc/self/exe", "--play-only", "--aa", mode, "--frames", std::to_string(frames), "--reloads",
               std::to_string(reloads)},
              {}, nullptr, false);
    }
    // The other mini-games: their play and round reloads on the default smoothing.
    for (int g : games) {
        if (g == game::RozeriZirodScene::kBuildIndex) continue;
        std::printf("---- play, scene %d\n", g);
        Spawn({"/proc/self/exe", "--play-only", "--no-compare", "--scene", std::to_string(g), "--frames",
               std::to_string(std::max(10, frames / 5)), "--reloads", std::to_string(reloads)},
              {}, nullptr, false);
    }
    if (screens) Screens(work, screenNames);
    fs::remove_all(work);
    return 0;
}
