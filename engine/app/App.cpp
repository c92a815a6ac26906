#include "engine/app/App.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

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
    if (!options.headless) {
        // There is no window yet: the game runs headless on the wall clock.
        Log::Info("No window in this build yet: running headless");
        config.headless = true;
    }
    Engine engine(config);
    if (setup.registerScenes) setup.registerScenes();
    if (setup.beforeFirstScene) setup.beforeFirstScene(engine, options);
    if (SceneManager::sceneCountInBuildSettings() > 0 && !engine.scenes().LoadNow(options.scene, LoadSceneMode::Single))
        return 2;
    int frame = 0;
    while (!engine.quitRequested() && (options.frames < 0 || frame < options.frames)) {
        engine.Frame();
        ++frame;
    }
    Log::Info("Ran {} frames", frame);
    return 0;
}

}  // namespace eng
