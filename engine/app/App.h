#pragma once
// The application: parses the command line, makes the engine, registers the scenes, loads the
// first one and runs the frame loop until quit or the frame limit.
#include <functional>

#include "engine/app/AppOptions.h"

namespace eng {

class Engine;

struct AppSetup {
    // Registers the scene builders on a new engine (the game's build list, or a tool's).
    std::function<void()> registerScenes;
    // Called once the engine exists, before the first scene loads (services, stores, ...).
    std::function<void(Engine&, const AppOptions&)> beforeFirstScene;
};

class App {
public:
    // Runs the whole application; returns the process exit code.
    static int Run(int argc, char** argv, const AppSetup& setup);
    // Runs with options already parsed (tools and tests).
    static int Run(const AppOptions& options, const AppSetup& setup);
};

}  // namespace eng
