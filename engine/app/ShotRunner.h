#pragma once
// Runs screenshot scenarios one by one, each in a fresh engine, on an open window or offscreen
// surface, writing DIR/NAME.png.
#include <string>
#include <vector>

#include "engine/app/ShotRegistry.h"

namespace eng {

class Window;

class ShotRunner {
public:
    // Runs one scenario; false (logged) when it failed or wrote nothing.
    static bool Run(const ShotScenario& scenario, Window& window, const std::string& outputDir);
    // Runs the named scenarios (all when names is empty); returns how many failed (unknown names count).
    static int RunAll(const std::vector<std::string>& names, Window& window, const std::string& outputDir);
};

}  // namespace eng
