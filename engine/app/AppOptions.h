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
    bool seedFromClock = false;        // no --seed on the command line: seed drawn from the clock
    std::string screenshot;            // --screenshot FILE: write the last frame as PNG
    std::string dataDir;               // --data-dir DIR: where the profile and logs live
    std::string contentDir;            // --content-dir DIR: where content/ is
    int scene = -1;                    // --scene N: the build index to start from (-1: scene 0)
    bool autoplay = false;             // --autoplay: the player's side is driven by the opponents' logic
    int tournaments = -1;              // --tournaments K: autoplay plays K tournaments, then quits
    std::string minigame;              // --minigame NAME: the mini-game autoplay picks
    std::string logFile;               // --log FILE: also append the log to this file
};

// Parses argv; on --help (exit code 0) or a bad argument (2) prints the usage and returns the
// exit code to use. A number that is not one, out of range, NaN or infinite is a bad argument.
// Without --seed the seed is drawn from the clock (seedFromClock).
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out);
// Prints the usage after an error message (what a caller's own checks use too); returns 2.
int AppUsageError(const std::string& message);

}  // namespace eng
