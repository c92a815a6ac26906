// soak: long, hostile and varied runs of the shipped game (docs/soak.md).
//   soak tournaments --count 100 --per-process 10    N tournaments from scene 0, at odd frame times
//   soak determinism                                 same seed, same transcript; other seed, other
//   soak kills --count 200                           SIGKILL at random moments, then a restart
//   soak skill --rounds 200                          the skill levels' win rates per mini-game
// Every command prints its figures and exits 1 when anything failed, naming the seed and frame
// time that replay it.
#include <cstdio>
#include <filesystem>
#include <iostream>

#include <unistd.h>
#include <CLI/CLI.hpp>

#include "tools/soak/Soak.h"

namespace {

void PrintProblems(const std::vector<std::string>& problems) {
    // Caps a long list: 45 problems print 40 lines and then "... and 5 more".
    const size_t shown = std::min<size_t>(problems.size(), 40);
    for (size_t i = 0; i < shown; ++i) std::cout << "  FAIL " << problems[i] << '\n';
    if (problems.size() > shown) std::cout << "  ... and " << problems.size() - shown << " more\n";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Soak runs of the party game"};
    soak::Common common;
#ifdef PG_GAME_BINARY
    // A path set at build time serves as the default; --game replaces it, since options are parsed
    // after this.
    common.game = PG_GAME_BINARY;
#endif
    // The process id keeps the folders of soak runs going on at the same time apart.
    common.work = std::filesystem::temp_directory_path() / ("pg-soak-" + std::to_string(getpid()));
    app.add_option("--game", common.game, "The partygame binary");
    app.add_option("--work", common.work, "Folder for the runs' data folders");
    app.add_option("--jobs", common.jobs, "Game processes at once")->check(CLI::Range(1, 64));
    app.add_option("--seed", common.seed, "First seed (run i uses seed + i)");
    app.add_flag("--keep", common.keep, "Keep the data folders of runs that passed too");
    std::vector<std::string> gameArgs;
    // Each occurrence takes exactly one value, where a list option would otherwise go on taking
    // the words after it. A game flag and its value therefore need two occurrences, in that order.
    app.add_option("--game-arg", gameArgs,
                   "An argument added to every game run (repeatable), e.g. --game-arg=--minigame "
                   "--game-arg=RozeriZirod")
        ->allow_extra_args(false);
    // Kept as text because it is passed on unread; empty means the option was not given.
    std::string roundSeconds;
    app.add_option("--round-seconds", roundSeconds,
                   "Autoplay's rounds last at most this many seconds (shorter runs)");
    // Exactly one subcommand must be given, so exactly one branch of the chain below runs.
    app.require_subcommand(1);

    // The options write straight into the plan objects through references, so each plan must
    // outlive the parse. A value not given on the command line keeps the default the plan was
    // built with.
    soak::TournamentsPlan tournaments;
    auto* t = app.add_subcommand("tournaments",
                                 "Autoplay tournaments from scene 0 at 1/60, 1/37 and 1/144 s frames");
    t->add_option("--count", tournaments.tournaments, "Tournaments in all")->check(CLI::Range(1, 1 << 20));
    t->add_option("--per-process", tournaments.perProcess, "Tournaments each process plays")
        ->check(CLI::Range(1, 1 << 20));

    soak::DeterminismPlan determinism;
    auto* d = app.add_subcommand(
        "determinism", "Same seed and frame time, same transcript; cosmetic seed and drawing change nothing");
    d->add_option("--tournaments", determinism.tournaments, "Tournaments per run")
        ->check(CLI::Range(1, 1000));
    d->add_option("--games", determinism.games,
                  "Mini-games checked one by one against another cosmetic seed");
    d->add_option("--render-frames", determinism.renderFrames,
                  "Also compare a drawn run with an undrawn one over this many frames");

    soak::KillsPlan kills;
    auto* k = app.add_subcommand(
        "kills", "SIGKILL at random moments (writes, rewards, scene loads, first launch), then a restart");
    k->add_option("--count", kills.kills, "Kills")->check(CLI::Range(1, 1 << 20));
    k->add_option("--restart-seconds", kills.restartSeconds,
                  "The restart runs this much game time (default: a whole tournament)");

    soak::SkillPlan skill;
    auto* s = app.add_subcommand("skill", "Win rates of the novice, casual and expert levels per mini-game");
    s->add_option("--rounds", skill.rounds, "Rounds per mini-game and level")->check(CLI::Range(1, 100000));
    s->add_option("--games", skill.games, "Mini-games to measure");
    s->add_option("--levels", skill.levels, "Levels to measure (novice, casual, expert)");

    // The macro returns from main by itself on a parse error and also for --help, so nothing below
    // runs in those cases.
    CLI11_PARSE(app, argc, argv);
    common.gameArgs = gameArgs;
    // Goes in as two separate arguments, after those from --game-arg: "--round-seconds 5" adds
    // "--round-seconds" and then "5".
    if (!roundSeconds.empty())
        common.gameArgs.insert(common.gameArgs.end(), {"--round-seconds", roundSeconds});
    if (common.game.empty() || !std::filesystem::exists(common.game)) {
        std::cerr << "soak: no game binary (--game)\n";
        // Exit code 2 means that the soak never started, while 1 means that it ran and something
        // failed. The test comes before the work folder is made, so a wrong path leaves no folder
        // behind.
        return 2;
    }
    std::filesystem::create_directories(common.work);

    // Stays false unless the chosen command reports success.
    bool ok = false;
    if (t->parsed()) {
        const auto r = soak::RunTournaments(common, tournaments);
        // The floor of 1e-9 s keeps the rate from dividing by zero when no time was measured. The
        // peak memory arrives in KB, so 153600 prints as 150.0 MB.
        std::printf("tournaments: %d of %d in %d processes, %.0f s (%.2f tournaments/s), peak RSS %.1f MB\n",
                    r.tournaments, tournaments.tournaments, r.processes, r.seconds,
                    r.tournaments / std::max(r.seconds, 1e-9), r.peakRssKb / 1024.0);
        for (const auto& [game, n] : r.perGame) std::printf("  %s: %d\n", game.c_str(), n);
        for (const auto& [dt, n] : r.perFrameTime)
            std::printf("  frame time %s s: %d processes\n", dt.c_str(), n);
        PrintProblems(r.problems);
        ok = r.ok;
    } else if (d->parsed()) {
        const auto r = soak::CheckDeterminism(common, determinism);
        for (const auto& c : r.checks) std::printf("determinism: %s\n", c.c_str());
        PrintProblems(r.problems);
        ok = r.ok;
    } else if (k->parsed()) {
        const auto r = soak::RunKills(common, kills);
        // Shows the kills carried out beside the number asked for, so a run that fell short can be
        // told from a full one.
        std::printf("kills: %d of %d, %d consistent after restart\n", r.kills, kills.kills, r.consistent);
        for (const auto& [kind, n] : r.perKind) std::printf("  %s: %d\n", kind.c_str(), n);
        PrintProblems(r.problems);
        ok = r.ok;
    } else if (s->parsed()) {
        const auto r = soak::MeasureSkill(common, skill);
        // The table is built from the plan as well as the result, so the same plan that was
        // measured has to be passed in.
        std::printf("skill: the player's round win rate, %d rounds per cell\n%s", skill.rounds,
                    r.Markdown(skill).c_str());
        PrintProblems(r.problems);
        ok = r.ok;
    }
    std::error_code ec;
    // remove() deletes only an empty folder, unlike remove_all(). Data kept from a run makes it
    // fail, and the error code takes that failure without an exception, leaving the exit code
    // alone.
    if (ok && !common.keep) std::filesystem::remove(common.work, ec);  // only when the runs left it empty
    std::printf("%s\n", ok ? "soak: OK" : "soak: FAILED");
    return ok ? 0 : 1;
}
