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
    bool marketing = false;            // --marketing: the game's marketing mode (ads succeed at once, unseen)
    // Soak and fault-injection hooks (tools/soak):
    int killAtFrame = -1;              // --kill-at-frame N: the process kills itself (SIGKILL) as frame N begins
    int killAtWrite = -1;              // --kill-at-write N: ... right after the Nth write to the profile store
    std::string storeTrace;            // --store-trace FILE: every write to the profile store, one line each
    std::optional<uint64_t> cosmeticSeed;  // --cosmetic-seed N: seeds the cosmetic stream apart from --seed
    double watchdogSeconds = 60.0;     // --watchdog S: autoplay fails a run whose screens make no progress for S s
    double roundSeconds = 0.0;         // --round-seconds S: autoplay's rounds last at most S seconds
    bool render = false;               // --render: headless runs draw every frame offscreen too (1080 x 1920)
    std::string skill;                 // --skill LEVEL: autoplay's player plays like a person (novice, casual, expert)
    int quitTournament = 0;            // --quit-tournament N: autoplay leaves its Nth tournament mid-way through the quit button
};

// Parses argv; on --help (exit code 0) or a bad argument (2) prints the usage and returns the
// exit code to use. A number that is not one, out of range, NaN or infinite is a bad argument.
// Without --seed the seed is drawn from the clock (seedFromClock).
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out);
// Prints the usage after an error message (what a caller's own checks use too); returns 2.
int AppUsageError(const std::string& message);

}  // namespace eng
