#pragma once
// The command line of the game and of the tools built on the engine.
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

struct AppOptions {
    bool headless = false;             // --headless: no window, fixed frame time
    int frames = -1;                   // --frames N: stop after N frames (-1: run until quit)
    std::optional<double> frameDt;     // --frame-dt S: fixed frame time in seconds (headless default 1/60)
    uint64_t seed = 1;                 // --seed N: the gameplay random stream's seed
    std::string screenshot;            // --screenshot FILE: write the last frame as PNG
    std::string dataDir;               // --data-dir DIR: where the profile and logs live
    std::string contentDir;            // --content-dir DIR: where content/ is
    int scene = -1;                    // --scene N: the build index to start from (-1: the first registered)
    bool autoplay = false;             // --autoplay: the player's side is driven by the opponents' logic
    std::string logFile;               // --log FILE: also append the log to this file
};

// Parses argv; on --help or a bad argument prints the usage and returns the exit code to use.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out);

}  // namespace eng
