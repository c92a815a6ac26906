#include "engine/app/App.h"

#include <memory>

#include "engine/app/Presenter.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"

namespace eng {

int App::Run(int argc, char** argv, const AppSetup& setup) {
    AppOptions options;
    if (auto exitCode = ParseAppOptions(argc, argv, options)) return *exitCode;
    return Run(options, setup);
}

int App::Run(const AppOptions& options, const AppSetup& setup) {
    if (!options.logFile.empty() && !Log::SetFile(options.logFile))
        Log::Warning("Could not open the log file {}", options.logFile);
    EngineConfig config;
    config.seed = options.seed;
    config.headless = options.headless;
    config.frameDt = options.frameDt;
    if (options.headless && !config.frameDt) config.frameDt = 1.0 / 60.0;

    // A window on the desktop; headless runs draw offscreen (1080 x 1920) only when a screenshot
    // is asked for, so bots and smoke runs pay nothing for drawing.
    std::unique_ptr<Window> window;
    if (!options.headless || !options.screenshot.empty()) {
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
    int frames = options.frames;
    if (!options.screenshot.empty() && frames < 0) {
        frames = 60;
        Log::Info("--screenshot without --frames: capturing frame {}", frames);
    }

    int exitCode = 0;
    {
        Engine engine(config);
        if (window) {
            engine.Service<Presenter>().SetWindow(window.get());
            window->AttachInput(engine.Service<Input>());
        }
        bool screenshotDone = options.screenshot.empty();
        bool screenshotOk = false;
        if (!options.screenshot.empty()) {
            if (window) {
                engine.Service<Presenter>().CaptureToFile(options.screenshot, frames < 1 ? 1 : frames, [&](bool ok) {
                    screenshotDone = true;
                    screenshotOk = ok;
                });
            } else {
                Log::Error("Screenshot {}: no graphics context", options.screenshot);
                screenshotDone = true;
            }
        }
        if (setup.registerScenes) setup.registerScenes();
        if (setup.beforeFirstScene) setup.beforeFirstScene(engine, options);
        int firstScene = options.scene;
        if (firstScene < 0) {
            const auto scenes = SceneManager::GetRegisteredScenes();
            firstScene = scenes.empty() ? -1 : scenes.front().buildIndex;
        }
        if (firstScene >= 0 && !engine.scenes().LoadNow(firstScene, LoadSceneMode::Single))
            return 2;
        int frame = 0;
        while (!engine.quitRequested() && (frames < 0 || frame < frames)) {
            if (window && !window->PumpEvents(engine)) break;
            engine.Frame();
            ++frame;
        }
        Log::Info("Ran {} frames", frame);
        if (!screenshotDone || (!options.screenshot.empty() && !screenshotOk)) exitCode = 3;
        engine.Service<Presenter>().SetWindow(nullptr);
    }
    return exitCode;
}

}  // namespace eng
