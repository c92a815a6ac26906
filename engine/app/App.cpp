#include "engine/app/App.h"

#include <csignal>
#include <memory>

#include "engine/app/Presenter.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderQuality.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/app/WebHooks.h"
#endif

namespace eng {
namespace {

// SIGTERM and SIGINT end the run at the next frame boundary, so a headless run (where no window
// turns them into a quit event) stops cleanly and its store and log are closed as usual.
volatile std::sig_atomic_t stopSignal = 0;
[[maybe_unused]] void OnStopSignal(int signal) { stopSignal = signal; }

struct RunState {
    AppOptions options;
    int frames = -1;
    int frame = 0;
    bool screenshotDone = true;
    bool screenshotOk = false;
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;  // made after the window, gone before it
};

// One turn of the frame loop; false once the run is over (quit, window closed, frame limit).
bool Step(RunState& run) {
    Engine& engine = *run.engine;
    if (engine.quitRequested() || (run.frames >= 0 && run.frame >= run.frames)) return false;
    if (stopSignal != 0) {
        Log::Info("Stopped by signal {}", static_cast<int>(stopSignal));
        return false;
    }
    if (run.window && !run.window->PumpEvents(engine)) return false;
#ifndef __EMSCRIPTEN__
    // Fault injection (the soak runner): the process dies here as the player's phone would kill it.
    if (run.options.killAtFrame > 0 && run.frame + 1 == run.options.killAtFrame) std::raise(SIGKILL);
#endif
    engine.Frame();
    ++run.frame;
#ifdef __EMSCRIPTEN__
    // Tells the page its first frame is on the screen (it drops the loading text, times the start).
    if (run.frame == 1) EM_ASM({ if (Module["firstFrame"]) Module["firstFrame"](); });
    web::AfterFrame(engine);
#endif
    return true;
}

// Ends the run; returns the process exit code.
int Finish(RunState& run) {
    Log::Info("Ran {} frames", run.frame);
    int exitCode = 0;
    if (!run.screenshotDone || (!run.options.screenshot.empty() && !run.screenshotOk)) exitCode = 3;
    if (run.engine) run.engine->Service<Presenter>().SetWindow(nullptr);
    run.engine.reset();
    run.window.reset();
    return exitCode;
}

}  // namespace

int App::Run(int argc, char** argv, const AppSetup& setup) {
    AppOptions options;
    if (auto exitCode = ParseAppOptions(argc, argv, options)) return *exitCode;
    return Run(options, setup);
}

int App::Run(const AppOptions& options, const AppSetup& setup) {
#ifndef __EMSCRIPTEN__
    // Installed before SDL starts, which then leaves them alone.
    stopSignal = 0;
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);
#endif
    if (!options.logFile.empty() && !Log::SetFile(options.logFile))
        Log::Warning("Could not open the log file {}", options.logFile);
    EngineConfig config;
    config.seed = options.seed;
    // Every run says its seed, so any run can be replayed with --seed.
    Log::Info("Seed {}{}", options.seed, options.seedFromClock ? " (from the clock; --seed replays this run)" : "");
    config.headless = options.headless;
    config.frameDt = options.frameDt;
    if (options.headless && !config.frameDt) config.frameDt = 1.0 / 60.0;

    // A window on the desktop; headless runs draw offscreen (1080 x 1920) only when a screenshot
    // is asked for, so bots and smoke runs pay nothing for drawing.
    std::unique_ptr<Window> window;
    if (!options.headless || !options.screenshot.empty() || options.render) {
        WindowOptions wo;
        wo.headless = options.headless;
        window = Window::Open(wo);
        if (!window && !options.headless) {
            Log::Warning("No window could be opened: running headless");
            config.headless = true;
            if (!config.frameDt) config.frameDt = 1.0 / 60.0;
            if (!options.screenshot.empty()) {
                wo.headless = true;
                window = Window::Open(wo);
            }
        }
    }
    // A drawn headless run (no screenshot) smooths as the game would on this device: it measures
    // its frames like play does. Screenshots keep the renderer's default.
    if (window && options.headless && options.render && options.screenshot.empty()) RenderQuality::ChooseOnFixedClock();
    int frames = options.frames;
    if (!options.screenshot.empty() && frames < 0) {
        frames = 60;
        Log::Info("--screenshot without --frames: capturing frame {}", frames);
    }

    // Everything the frame loop needs lives on the heap: in the browser, Run returns to the page
    // after the first scene loads and the page's animation frames drive the loop from then on.
    auto run = std::make_unique<RunState>();
    run->options = options;
    run->frames = frames;
    run->window = std::move(window);
    run->engine = std::make_unique<Engine>(config);
    Engine& engine = *run->engine;
    // A cosmetic stream of its own (the soak's check that looks never change what happens).
    if (options.cosmeticSeed) Random::cosmetic().Seed(*options.cosmeticSeed);
    if (run->window) {
        engine.Service<Presenter>().SetWindow(run->window.get());
        run->window->AttachInput(engine.Service<Input>());
    }
    run->screenshotDone = options.screenshot.empty();
    if (!options.screenshot.empty()) {
        if (run->window) {
            RunState* state = run.get();
            engine.Service<Presenter>().CaptureToFile(options.screenshot, frames < 1 ? 1 : frames, [state](bool ok) {
                state->screenshotDone = true;
                state->screenshotOk = ok;
            });
        } else {
            Log::Error("Screenshot {}: no graphics context", options.screenshot);
            run->screenshotDone = true;
        }
    }
    if (setup.registerScenes) setup.registerScenes();
    if (setup.beforeFirstScene) setup.beforeFirstScene(engine, options);
    // The run starts at the start-up scene, build index 0 (unless --scene names another).
    int firstScene = options.scene;
    if (firstScene < 0 && SceneManager::sceneCountInBuildSettings() > 0) firstScene = 0;
    if (firstScene >= 0 && !engine.scenes().LoadNow(firstScene, LoadSceneMode::Single)) {
        Finish(*run);
        return 2;
    }
#ifdef __EMSCRIPTEN__
    // The browser calls one frame per animation frame; nothing here ever blocks or waits.
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto* state = static_cast<RunState*>(arg);
            if (Step(*state)) return;
            emscripten_cancel_main_loop();
            Finish(*state);
            delete state;
        },
        run.release(), 0, true);
    return 0;  // not reached: the page owns the loop from here
#else
    while (Step(*run)) {
    }
    return Finish(*run);
#endif
}

}  // namespace eng
