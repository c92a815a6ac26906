/*
 * Turns argv into an AppOptions in two passes. The parser writes most options straight into the
 * caller's struct and checks their ranges; ParseAppOptions then checks by hand what it keeps
 * apart: the frame time, the two seeds, and options that make sense only with --autoplay. An empty
 * result means the run may go on, and a value is the exit code to end with. The usage text is
 * stored before parsing, so any later failure can print it.
 */
#include "engine/app/AppOptions.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>

#include <CLI/CLI.hpp>

namespace eng {
namespace {

// The command line's parser with every option bound to `out` (and the raw texts it checks itself).
struct Cli {
    CLI::App app{"Party game"};
    double dt = 0;
    std::string seedText;
    // These pointers belong to app. Their count() tells an option that was given from one left at
    // its default, which the value alone could not.
    CLI::Option* dtOpt = nullptr;
    CLI::Option* seedOpt = nullptr;
    CLI::Option* tournamentsOpt = nullptr;
    std::string cosmeticSeedText;
    CLI::Option* cosmeticSeedOpt = nullptr;
    CLI::Option* quitTournamentOpt = nullptr;

    // The parser keeps references to out and to this object's own members, so both must stay where
    // they are until parse() has run.
    explicit Cli(AppOptions& out) {
        app.add_flag("--headless", out.headless, "Run without a window, on a fixed frame time");
        // -1 is let through so that the default, run until quit, can also be written out.
        app.add_option("--frames", out.frames, "Stop after this many frames")->check(CLI::Range(-1, 1 << 30));
        // Bound to a plain double here, because out.frameDt must stay empty when the option is
        // absent. Seeds are read as text so that ParseSeed sees the exact characters typed.
        dtOpt = app.add_option("--frame-dt", dt, "Fixed frame time in seconds (default 1/60 when headless)");
        seedOpt = app.add_option("--seed", seedText, "Seed of the gameplay random stream (default: from the clock)");
        app.add_option("--screenshot", out.screenshot, "Write the frame after --frames frames to this PNG file");
        app.add_option("--data-dir", out.dataDir, "Folder for the saved profile and logs");
        app.add_option("--content-dir", out.contentDir, "Folder holding the game's content");
        app.add_option("--scene", out.scene, "Build index of the first scene (default 0)")->check(CLI::Range(-1, 1 << 20));
        app.add_flag("--autoplay", out.autoplay, "Let the game's own opponent logic play the player's side");
        tournamentsOpt = app.add_option("--tournaments", out.tournaments, "With --autoplay: play this many tournaments, then quit")
                             ->check(CLI::Range(1, 1 << 20));
        app.add_option("--minigame", out.minigame, "With --autoplay: the mini-game to play (default: drawn from the seed)");
        app.add_option("--log", out.logFile, "Also append the log to this file");
        app.add_flag("--marketing", out.marketing, "Marketing mode: no banner, every ad succeeds at once unseen, large balances");
        app.add_option("--kill-at-frame", out.killAtFrame, "Fault injection: SIGKILL this process as frame N begins")
            ->check(CLI::Range(1, 1 << 30));
        app.add_option("--kill-at-write", out.killAtWrite, "Fault injection: SIGKILL this process right after its Nth store write")
            ->check(CLI::Range(1, 1 << 30));
        app.add_option("--store-trace", out.storeTrace, "Append every write to the profile store to this file");
        cosmeticSeedOpt = app.add_option("--cosmetic-seed", cosmeticSeedText, "Seed of the cosmetic random stream (default: from --seed)");
        app.add_option("--watchdog", out.watchdogSeconds, "With --autoplay: seconds of game time a screen may wait without progress")
            ->check(CLI::Range(1.0, 86400.0));
        // The range applies to values given on the command line, so the default 0 outside it still
        // stands for no limit.
        app.add_option("--round-seconds", out.roundSeconds, "With --autoplay: rounds last at most this many seconds (short soak runs)")
            ->check(CLI::Range(1.0, 3600.0));
        app.add_flag("--render", out.render, "Headless: draw every frame offscreen as a window would (slow; drawing never changes play)");
        app.add_option("--skill", out.skill, "With --autoplay: the player plays like a person: novice, casual or expert");
        quitTournamentOpt = app.add_option("--quit-tournament", out.quitTournament,
                                           "With --autoplay: leave this tournament (1 = the first) in its second round through the quit button")
                                ->check(CLI::Range(1, 1 << 20));
    }
};

// Empty until ParseAppOptions has filled it; an AppUsageError before that prints its message
// alone.
std::string& UsageText() {
    static std::string text;
    return text;
}

// A seed is a whole decimal number that fits 64 bits, nothing else.
bool ParseSeed(const std::string& text, uint64_t& seed) {
    // 2^64-1 has 20 digits, so anything longer is refused, even if the extra digits are leading
    // zeros.
    if (text.empty() || text.size() > 20) return false;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, since unsigned overflow would wrap silently. With value
        // 1844674407370955161, digit 5 gives a limit of the same number and passes (2^64-1
        // exactly); digit 6 lowers the limit to ...160 and is refused.
        if (value > (UINT64_MAX - digit) / 10) return false;
        value = value * 10 + digit;
    }
    // Written only on success, so a refused text leaves the caller's seed as it was.
    seed = value;
    return true;
}

}  // namespace

int AppUsageError(const std::string& message) {
    std::cerr << message << "\n\n" << UsageText();
    return 2;
}

// When an exit code is returned, out may already hold some of the parsed values, so it should not
// be used.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out) {
    Cli cli(out);
    UsageText() = cli.app.help();
    try {
        cli.app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so it has to be caught first; otherwise --help would
        // go to stderr and return 2.
        std::cout << UsageText();
        return 0;
    } catch (const CLI::ParseError& e) {
        return AppUsageError(e.what());
    }
    if (cli.dtOpt->count() > 0) {
        // NaN fails both comparisons, so only the isfinite test stops it.
        if (!std::isfinite(cli.dt) || cli.dt < 0.0001 || cli.dt > 1.0)
            return AppUsageError("--frame-dt: a number of seconds from 0.0001 to 1 is needed");
        out.frameDt = cli.dt;
    }
    if (cli.seedOpt->count() > 0) {
        if (!ParseSeed(cli.seedText, out.seed)) return AppUsageError("--seed: a whole number from 0 to 2^64-1 is needed");
        out.seedFromClock = false;
    } else {
        out.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        out.seedFromClock = true;
    }
    if (cli.cosmeticSeedOpt->count() > 0) {
        // Parsed into a local first: out.cosmeticSeed stays empty unless a valid seed was given,
        // and App::Run reseeds the cosmetic stream only when it is set.
        uint64_t cosmetic = 0;
        if (!ParseSeed(cli.cosmeticSeedText, cosmetic)) return AppUsageError("--cosmetic-seed: a whole number from 0 to 2^64-1 is needed");
        out.cosmeticSeed = cosmetic;
    }
    // NaN is neither below nor above a bound, so comparing against the range is not enough to
    // refuse it.
    if (!std::isfinite(out.watchdogSeconds)) return AppUsageError("--watchdog: a number of seconds is needed");
    if (!out.skill.empty() && !out.autoplay) return AppUsageError("--skill needs --autoplay");
    if (cli.tournamentsOpt->count() > 0 && !out.autoplay) return AppUsageError("--tournaments needs --autoplay");
    if (cli.quitTournamentOpt->count() > 0 && !out.autoplay) return AppUsageError("--quit-tournament needs --autoplay");
    if (!out.minigame.empty() && !out.autoplay) return AppUsageError("--minigame needs --autoplay");
    return std::nullopt;
}

}  // namespace eng
