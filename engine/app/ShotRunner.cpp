/*
 * Plays screenshot scenarios against one borrowed window and reports failures as a count. RunAll
 * looks names up in ShotRegistry and passes each scenario to Run, which builds an engine, lets the
 * script drive it through a ShotContext and checks that an image was captured. The window outlives
 * these engines, so Run hands it to the Presenter before the script and takes it back before the
 * engine is destroyed.
 */
#include "engine/app/ShotRunner.h"

#include <filesystem>

#include "engine/app/Presenter.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

bool ShotRunner::Run(const ShotScenario& scenario, Window& window, const std::string& outputDir) {
    std::error_code ec;
    std::filesystem::create_directories(outputDir, ec);
    const std::string path = (std::filesystem::path(outputDir) / (scenario.name + ".png")).string();
    // Delete the old image first, so a failed capture does not leave it behind looking like a new
    // one.
    std::filesystem::remove(path, ec);
    // timeScale is static and outlives the engine; without a reset, one script's change would
    // carry into the next.
    Time::timeScale = 1.0f;
    bool ok = false;
    {
        EngineConfig config;
        config.frameDt = 1.0 / 60.0;
        config.seed = 1;
        config.headless = window.headless();
        Engine engine(config);
        engine.Service<Presenter>().SetWindow(&window);
        ShotContext context(engine, scenario.name, path);
        scenario.run(context);
        ok = context.captured() ? context.ok() : context.Capture();
        for (const std::string& label : context.overflowingLabels())
            Log::Warning("Shot {}: text overflows its label: {}", scenario.name, label);
        engine.Service<Presenter>().SetWindow(nullptr);
    }
    Time::timeScale = 1.0f;
    if (!ok) Log::Error("Shot {} failed: nothing written to {}", scenario.name, path);
    return ok;
}

int ShotRunner::RunAll(const std::vector<std::string>& names, Window& window, const std::string& outputDir) {
    int failed = 0;
    if (names.empty()) {
        for (const auto& s : ShotRegistry::All()) failed += Run(s, window, outputDir) ? 0 : 1;
        return failed;
    }
    for (const auto& n : names) {
        const ShotScenario* s = ShotRegistry::Find(n);
        if (!s) {
            Log::Error("No shot scenario named {}", n);
            ++failed;
            continue;
        }
        failed += Run(*s, window, outputDir) ? 0 : 1;
    }
    return failed;
}

}  // namespace eng
