/*
 * Drives the game through four kinds of soak run, each built the same way: ParallelFor hands out
 * run numbers to threads, every thread assembles arguments with BaseArgs and calls RunGame, and
 * RunProblems turns the result into readable problem lines. Results are merged into one report
 * under a mutex, after the slow child process has ended. Data folders are emptied before use,
 * except for the restart after a kill, which must find what the killed run left. RunKills first
 * needs complete reference runs, since their traces and frame numbers decide where the kills may
 * fall.
 */
#include "tools/soak/Soak.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "tools/soak/GameProcess.h"
#include "tools/soak/TournamentLine.h"
#include "tools/soak/Transcript.h"

namespace soak {
namespace fs = std::filesystem;

const std::vector<double>& OddFrameTimes() {
    static const std::vector<double> kTimes = {1.0 / 60.0, 1.0 / 37.0, 1.0 / 144.0};
    return kTimes;
}

std::string FrameTimeText(double dt) {
    // Seventeen significant digits let any double be read back as exactly the same value, so the
    // game steps with the same frame time as the one reported here.
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", dt);
    return text;
}

namespace {

// Runs work(i) for i in [0, count) on `jobs` threads.
template <typename F>
void ParallelFor(int count, int jobs, F&& work) {
    // The shared counter gives each index to one thread, and a thread stops at the first index
    // that reaches count. With 4 jobs and 3 items, 3 threads start. With no items one thread still
    // starts and ends at once. The work itself must lock whatever it shares.
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < std::max(1, std::min(jobs, count)); ++t)
        threads.emplace_back([&] {
            for (int i; (i = next++) < count;) work(i);
        });
    for (auto& t : threads) t.join();
}

// A file that cannot be opened yields an empty string, so a missing log adds no fault lines and
// the run is judged by its exit code and output.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Deletes whatever an earlier run left under this name, so that no old store or log leaks into the
// new one. Runs that are active at the same time need different names, or one would erase the
// other's data.
fs::path FreshFolder(const Common& common, const std::string& name) {
    const fs::path dir = common.work / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Builds the arguments shared by all runs. The common extra arguments come last here, and callers
// append their own after them.
std::vector<std::string> BaseArgs(const Common& common, const fs::path& dir, uint64_t seed, double dt) {
    std::vector<std::string> args = {"--headless", "--autoplay",      "--seed",     std::to_string(seed),
                                     "--frame-dt", FrameTimeText(dt), "--data-dir", dir.string()};
    args.insert(args.end(), common.gameArgs.begin(), common.gameArgs.end());
    return args;
}

// Gives the two values needed to repeat a run, as text that goes into its problem lines.
std::string Replay(uint64_t seed, double dt) {
    return "seed " + std::to_string(seed) + ", frame time " + FrameTimeText(dt);
}

// What went wrong in a finished run (exit code, faults in its output or log); empty when clean.
std::vector<std::string> RunProblems(const GameRun& run, const fs::path& log, const std::string& replay) {
    std::vector<std::string> problems;
    if (run.exitCode != 0)
        problems.push_back(replay + ": exit " + std::to_string(run.exitCode) +
                           (run.signal ? " signal " + std::to_string(run.signal) : ""));
    for (const auto& line : FaultLines(run.out)) problems.push_back(replay + ": " + line);
    // An empty path means the run wrote no log. A watchdog line found in the log counts only if it
    // is also marked as an error, whereas in the captured output it counts either way.
    if (!log.empty())
        for (const auto& line : FaultLines(ReadText(log)))
            if (line.find("watchdog:") == std::string::npos || line.find("[error]") != std::string::npos)
                problems.push_back(replay + " (log): " + line);
    return problems;
}

}  // namespace

// ---- Tournaments ----

TournamentsReport RunTournaments(const Common& common, const TournamentsPlan& plan) {
    TournamentsReport report;
    const int per = std::max(1, plan.perProcess);
    // Rounds up so that the remainder gets a process of its own. For 25 tournaments at 10 per
    // process this gives (25 + 9) / 10 = 3 processes, and the count below becomes 10, 10 and 5.
    report.processes = (plan.tournaments + per - 1) / per;
    std::mutex mutex;
    const auto start = std::chrono::steady_clock::now();
    ParallelFor(report.processes, common.jobs, [&](int i) {
        const uint64_t seed = common.seed + static_cast<uint64_t>(i);
        // Frame times are dealt out in turn, so the list must not be empty. With three entries,
        // process 4 uses entry 1.
        const double dt = plan.frameTimes[static_cast<size_t>(i) % plan.frameTimes.size()];
        const int count = std::min(per, plan.tournaments - i * per);
        const fs::path dir = FreshFolder(common, "tournaments-" + std::to_string(i));
        auto args = BaseArgs(common, dir, seed, dt);
        args.insert(args.end(),
                    {"--tournaments", std::to_string(count), "--log", (dir / "log.txt").string()});
        args.insert(args.end(), plan.extraArgs.begin(), plan.extraArgs.end());
        const GameRun run = RunGame(common.game, args);
        auto problems = RunProblems(run, dir / "log.txt", Replay(seed, dt));
        const auto lines = TournamentLines(run.out);
        // A game that exits with 0 but plays too few tournaments, or too many, is still a problem,
        // so the reported lines are counted as well.
        if (static_cast<int>(lines.size()) != count)
            problems.push_back(Replay(seed, dt) + ": " + std::to_string(lines.size()) + " of " +
                               std::to_string(count) + " tournaments reported");
        std::lock_guard lock(mutex);
        report.tournaments += static_cast<int>(lines.size());
        for (const auto& l : lines) ++report.perGame[l.game];
        ++report.perFrameTime[FrameTimeText(dt)];
        report.peakRssKb = std::max(report.peakRssKb, run.peakRssKb);
        report.problems.insert(report.problems.end(), problems.begin(), problems.end());
        // The folder of a run with problems stays on disk with its log, even when keep is off.
        if (problems.empty() && !common.keep) fs::remove_all(dir);
    });
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report.ok = report.problems.empty() && report.tournaments == plan.tournaments;
    return report;
}

// ---- Determinism ----

DeterminismReport CheckDeterminism(const Common& common, const DeterminismPlan& plan) {
    DeterminismReport report;
    struct Variant {
        std::string name;
        uint64_t seed;
        double dt;
        std::vector<std::string> extra;
        // Set for the runs that end after a number of frames. They get no --tournaments argument,
        // since their --frames limit is in the extra arguments.
        bool frameLimited;
    };
    const uint64_t seed = common.seed;
    const double dt = 1.0 / 37.0;
    // Each variant changes one thing against the base run, so a mismatch points to its cause. The
    // cosmetic seed is derived from the main seed; seed 1 gives 1 * 7919 + 13 = 7932.
    std::vector<Variant> variants = {
        {"base", seed, dt, {}, false},
        {"again", seed, dt, {}, false},
        {"cosmetic", seed, dt, {"--cosmetic-seed", std::to_string(seed * 7919 + 13)}, false},
        {"other-seed", seed + 1, dt, {}, false},
        {"other-frame-time", seed, 1.0 / 144.0, {}, false},
    };
    for (const auto& game : plan.games) {
        variants.push_back({"base-" + game, seed, dt, {"--minigame", game}, false});
        variants.push_back({"cosmetic-" + game,
                            seed,
                            dt,
                            {"--minigame", game, "--cosmetic-seed", std::to_string(seed * 7919 + 13)},
                            false});
    }
    if (plan.renderFrames > 0) {
        // Both runs stop at the same frame and differ in --render alone, so drawing is the one
        // thing that could make their transcripts differ.
        variants.push_back({"undrawn", seed, dt, {"--frames", std::to_string(plan.renderFrames)}, true});
        variants.push_back(
            {"drawn", seed, dt, {"--frames", std::to_string(plan.renderFrames), "--render"}, true});
    }
    std::vector<std::string> transcripts(variants.size());
    std::mutex mutex;
    ParallelFor(static_cast<int>(variants.size()), common.jobs, [&](int i) {
        const Variant& v = variants[static_cast<size_t>(i)];
        const fs::path dir = FreshFolder(common, "determinism-" + v.name);
        auto args = BaseArgs(common, dir, v.seed, v.dt);
        if (!v.frameLimited) args.insert(args.end(), {"--tournaments", std::to_string(plan.tournaments)});
        args.insert(args.end(), {"--log", (dir / "log.txt").string()});
        args.insert(args.end(), v.extra.begin(), v.extra.end());
        const GameRun run = RunGame(common.game, args);
        auto problems = RunProblems(run, dir / "log.txt", v.name + " (" + Replay(v.seed, v.dt) + ")");
        // Each thread writes its own element of a vector that is already full size, so this needs
        // no lock. It must happen before the folder is removed below, and the comparisons wait
        // until all runs are done.
        transcripts[static_cast<size_t>(i)] = Transcript(dir, run.out);
        std::lock_guard lock(mutex);
        report.problems.insert(report.problems.end(), problems.begin(), problems.end());
        if (problems.empty() && !common.keep) fs::remove_all(dir);
    });
    // Finds a variant's slot by name. The names given to compare must be in the list, because the
    // size returned for an unknown name is not a valid index into the transcripts.
    auto index = [&](const std::string& name) {
        for (size_t i = 0; i < variants.size(); ++i)
            if (variants[i].name == name) return i;
        return variants.size();
    };
    // Records a verdict for each pair, whether it passes or not, and adds it to the problems when
    // the result is not the expected one. For example, equal transcripts for base and other-seed
    // are a problem, because that pair must differ.
    auto compare = [&](const std::string& a, const std::string& b, bool same) {
        const bool equal = transcripts[index(a)] == transcripts[index(b)];
        const std::string verdict = a + " vs " + b + (same ? " must match: " : " must differ: ") +
                                    (equal ? "identical" : "different");
        report.checks.push_back(verdict);
        if (equal != same) {
            report.problems.push_back(verdict);
            if (common.keep) {
                std::ofstream(common.work / ("transcript-" + a + ".txt")) << transcripts[index(a)];
                std::ofstream(common.work / ("transcript-" + b + ".txt")) << transcripts[index(b)];
            }
        }
    };
    // Two transcripts without any tournament could also match, so the base run, which is always
    // slot 0, has to show at least one.
    if (transcripts[0].find("tournament ") == std::string::npos)
        report.problems.push_back("base run reported no tournament");
    compare("base", "again", true);
    compare("base", "cosmetic", true);
    compare("base", "other-seed", false);
    compare("base", "other-frame-time", false);
    for (const auto& game : plan.games) compare("base-" + game, "cosmetic-" + game, true);
    if (plan.renderFrames > 0) compare("undrawn", "drawn", true);
    report.ok = report.problems.empty();
    return report;
}

// ---- Kills ----

namespace {

// What an unkilled run did, used both to choose kill points and to judge the store afterwards. The
// writes and frames of a killed run can be compared with it because both use the same seed, frame
// time and tournament count.
struct Reference {
    fs::path dir;
    std::vector<TraceWrite> trace;
    std::vector<int> sceneFrames;      // frames at which a scene became active
    int frames = 0;                    // frames the run ran
    int firstRoundFrame = 0;           // the first mini-game scene's frame (the first launch is over)
    std::vector<size_t> rewardWrites;  // 1-based indexes of the writes of balances, XP and rank
    std::string problem;
};

Reference MakeReference(const Common& common, uint64_t seed, double dt, int tournaments, int index) {
    Reference ref;
    ref.dir = FreshFolder(common, "kill-reference-" + std::to_string(index));
    auto args = BaseArgs(common, ref.dir, seed, dt);
    args.insert(args.end(),
                {"--tournaments", std::to_string(tournaments), "--log", (ref.dir / "log.txt").string(),
                 "--store-trace", (ref.dir / "trace.txt").string()});
    const GameRun run = RunGame(common.game, args);
    const auto problems = RunProblems(run, ref.dir / "log.txt", "reference " + Replay(seed, dt));
    // One problem is enough to reject the reference, so just the first is kept.
    if (!problems.empty()) ref.problem = problems.front();
    ref.trace = ReadTrace(ref.dir / "trace.txt");
    std::istringstream log(ReadText(ref.dir / "log.txt"));
    for (std::string line; std::getline(log, line);) {
        // "Autoplay: scene 3 (RozeriZirod) active at frame 717", "Ran 8425 frames"
        int scene = 0, frame = 0;
        if (const size_t at = line.find("Autoplay: scene "); at != std::string::npos) {
            // The scene name between the two parts varies, so the scene number and the frame are
            // scanned separately. The sample line above adds 717 to sceneFrames and, as scene 3 is
            // the first with a number of at least 3, also sets firstRoundFrame to 717.
            const size_t frameAt = line.find(" active at frame ", at);
            if (frameAt != std::string::npos &&
                std::sscanf(line.c_str() + at, "Autoplay: scene %d", &scene) == 1 &&
                std::sscanf(line.c_str() + frameAt, " active at frame %d", &frame) == 1) {
                ref.sceneFrames.push_back(frame);
                if (scene >= 3 && ref.firstRoundFrame == 0) ref.firstRoundFrame = frame;
            }
        } else if (const size_t ran = line.find("] Ran "); ran != std::string::npos) {
            std::sscanf(line.c_str() + ran, "] Ran %d frames", &ref.frames);
        }
    }
    // Positions are stored from 1, as the kill argument and the replay count use them: a reward at
    // trace[0] becomes write 1. Keys that begin with Unlocked_ are taken as rewards too.
    for (size_t i = 0; i < ref.trace.size(); ++i) {
        const std::string& key = ref.trace[i].key;
        if (key == "Currency" || key == "Diamonds" || key == "XP" || key == "Rank" ||
            key.rfind("Unlocked_", 0) == 0)
            ref.rewardWrites.push_back(i + 1);
    }
    // The kill draws depend on these values. A firstRoundFrame other than 0 also proves that
    // sceneFrames has an entry, since both are filled from the same log line.
    if (ref.problem.empty() && (ref.trace.empty() || ref.frames == 0 || ref.firstRoundFrame == 0))
        ref.problem = "reference " + Replay(seed, dt) + ": no trace, frame count or mini-game in its log";
    return ref;
}

// The first launch is whole or not begun: a profile that says it was initiated has its name.
std::string FirstLaunchProblem(const StoreState& state) {
    // A store without the Initiated key passes here, because a kill may come before the first
    // launch is recorded. After the restart RunKills demands the key separately.
    const bool initiated = state.count("Initiated") > 0;
    const auto name = state.find("PlayerName");
    if (initiated && (name == state.end() || name->second.value.empty()))
        return "initiated without a player name";
    return "";
}

// Returns the first fault found in the two balances, or an empty string. A missing balance is
// accepted, since a kill may come before it is written. The type is tested before the conversion
// because std::stoll throws on text that does not start with a number.
std::string BalanceProblem(const StoreState& state) {
    for (const char* key : {"Currency", "Diamonds"}) {
        const auto row = state.find(key);
        if (row == state.end()) continue;
        if (row->second.type != 0) return std::string(key) + " is not a number";
        if (std::stoll(row->second.value) < 0) return std::string(key) + " is negative: " + row->second.value;
    }
    return "";
}

}  // namespace

KillsReport RunKills(const Common& common, const KillsPlan& plan) {
    KillsReport report;
    static const char* const kKinds[] = {"write", "first-launch", "scene-load", "reward", "any-moment"};
    constexpr int kKindCount = 5;
    // One deterministic reference run per frame time: the killed runs replay it up to their kill.
    std::vector<Reference> refs(plan.frameTimes.size());
    ParallelFor(static_cast<int>(refs.size()), common.jobs, [&](int i) {
        refs[static_cast<size_t>(i)] =
            MakeReference(common, common.seed, plan.frameTimes[static_cast<size_t>(i)], plan.tournaments, i);
    });
    for (const auto& ref : refs)
        if (!ref.problem.empty()) report.problems.push_back(ref.problem);
    // Without sound references no kill could be placed or judged, so the report goes back with ok
    // still false.
    if (!report.problems.empty()) return report;

    std::mutex mutex;
    ParallelFor(plan.kills, common.jobs, [&](int i) {
        // Frame times and kinds cycle independently. With three frame times, kill 7 uses entry 1
        // and the scene-load kind, and 15 kills cover each pairing once.
        const size_t which = static_cast<size_t>(i) % refs.size();
        const Reference& ref = refs[which];
        const double dt = plan.frameTimes[which];
        // Each kill has its own generator, seeded from the common seed and its number, so its
        // draws do not depend on how the threads are scheduled. Seed 1 and kill 4 give 1000007.
        std::mt19937_64 draw(common.seed * 1000003u + static_cast<uint64_t>(i));
        auto pick = [&draw](int lo, int hi) {
            // The distribution requires its upper bound not to be below the lower one, so a range
            // that would be empty shrinks to lo alone.
            return std::uniform_int_distribution<int>(lo, std::max(lo, hi))(draw);
        };
        const char* kind = kKinds[i % kKindCount];
        std::vector<std::string> kill;
        // Stays 0 for kills placed by frame. Writes are counted from 1, so 0 cannot be mistaken
        // for a write.
        int atWrite = 0;
        switch (i % kKindCount) {
            case 0:
                atWrite = pick(1, static_cast<int>(ref.trace.size()));
                break;
            case 1:
                kill = {"--kill-at-frame", std::to_string(pick(1, ref.firstRoundFrame))};
                break;
            case 2: {
                // Index 0, the first scene, is skipped when there are others. With a single scene
                // last is 0, pick returns 1, and std::min brings it back to 0.
                const int last = static_cast<int>(ref.sceneFrames.size()) - 1;
                const int frame = ref.sceneFrames[static_cast<size_t>(std::min(last, pick(1, last)))];
                // Aims from two frames before the scene becomes active to one after it. For a
                // scene active at frame 717 that is 715 to 718, and the result is kept at 1 or
                // above.
                kill = {"--kill-at-frame", std::to_string(std::max(1, frame + pick(-2, 1)))};
                break;
            }
            case 3:
                // Draws one of the recorded reward writes, or any write at all if the reference
                // run had none.
                atWrite = ref.rewardWrites.empty()
                              ? pick(1, static_cast<int>(ref.trace.size()))
                              : static_cast<int>(ref.rewardWrites[static_cast<size_t>(
                                    pick(0, static_cast<int>(ref.rewardWrites.size()) - 1))]);
                break;
            default:
                // Stays below the reference run's frame count so that the kill comes before the
                // run would end by itself.
                kill = {"--kill-at-frame", std::to_string(pick(1, ref.frames - 1))};
                break;
        }
        if (atWrite > 0) kill = {"--kill-at-write", std::to_string(atWrite)};
        const std::string what =
            std::string(kind) + " kill " + kill[0] + " " + kill[1] + " (" + Replay(common.seed, dt) + ")";
        const fs::path dir = FreshFolder(common, "kill-" + std::to_string(i));
        auto args = BaseArgs(common, dir, common.seed, dt);
        args.insert(args.end(), {"--tournaments", std::to_string(plan.tournaments)});
        args.insert(args.end(), kill.begin(), kill.end());
        const GameRun killed = RunGame(common.game, args);
        std::vector<std::string> problems;
        // A run that ends in any other way is reported as a problem and is not counted as a kill,
        // which also keeps ok false.
        const bool died = killed.signal == SIGKILL;
        if (!died)
            problems.push_back(what + ": the process was not killed (exit " +
                               std::to_string(killed.exitCode) + ")");
        // What the kill left: a store that opens, holding exactly what the game wrote up to then.
        if (fs::exists(dir / "prefs.db")) {
            // This check is skipped when the kill came before the store file existed.
            std::string error;
            if (auto state = ReadStore(dir / "prefs.db", &error)) {
                // A kill at a write fixes the expected state exactly: after --kill-at-write 12 the
                // store must equal the first 12 writes of the reference trace replayed.
                if (atWrite > 0 && *state != soak::Replay(ref.trace, static_cast<size_t>(atWrite)))
                    problems.push_back(what + ": the store does not hold the first " +
                                       std::to_string(atWrite) + " writes");
                // A kill by frame can fall between any two writes, so the state left by any prefix
                // of the trace is accepted.
                if (atWrite == 0 && !MatchingPrefix(ref.trace, *state))
                    problems.push_back(what + ": the store holds a state the game never wrote");
                if (auto p = FirstLaunchProblem(*state); !p.empty()) problems.push_back(what + ": " + p);
                if (auto p = BalanceProblem(*state); !p.empty()) problems.push_back(what + ": " + p);
            } else {
                problems.push_back(what + ": the store does not open after the kill: " + error);
            }
        }
        // The restart: the game opens the store, finishes any first launch and plays on.
        auto restart = BaseArgs(common, dir, common.seed + 1, dt);
        // Game time is converted to frames and rounded up, so the restart covers at least the time
        // asked for. At 1/37 s per frame, 1.5 s is 55.5 frames and becomes 56.
        if (plan.restartSeconds > 0)
            restart.insert(
                restart.end(),
                {"--frames", std::to_string(static_cast<int>(std::ceil(plan.restartSeconds / dt)))});
        else
            restart.insert(restart.end(), {"--tournaments", "1"});
        restart.insert(restart.end(), {"--log", (dir / "restart-log.txt").string()});
        const GameRun again = RunGame(common.game, restart);
        for (const auto& p : RunProblems(again, dir / "restart-log.txt", what + ", restart"))
            problems.push_back(p);
        // A restart that sets the old store aside and begins a new one could pass the other
        // checks, so the renamed file is looked for by name.
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
                problems.push_back(what + ": the restart moved the store aside as unusable");
        std::string error;
        // The store is read again because the restart has written to it. Here a store that cannot
        // be read is always a problem, as the game has had a full run to create it.
        if (auto state = ReadStore(dir / "prefs.db", &error)) {
            if (!state->count("Initiated"))
                problems.push_back(what + ": the restart did not finish the first launch");
            if (auto p = FirstLaunchProblem(*state); !p.empty()) problems.push_back(what + ", restart: " + p);
            if (auto p = BalanceProblem(*state); !p.empty()) problems.push_back(what + ", restart: " + p);
        } else {
            problems.push_back(what + ": the store does not open after the restart: " + error);
        }
        std::lock_guard lock(mutex);
        if (died) {
            ++report.kills;
            ++report.perKind[kind];
            // Counts a kill as consistent when neither the state it left nor the restart gave a
            // problem.
            if (problems.empty()) ++report.consistent;
        }
        report.problems.insert(report.problems.end(), problems.begin(), problems.end());
        if (problems.empty() && !common.keep) fs::remove_all(dir);
    });
    // The references are kept when anything failed, so their traces can be compared with the
    // stores of the failed kills.
    if (!common.keep && report.problems.empty())
        for (const auto& ref : refs) fs::remove_all(ref.dir);
    report.ok = report.problems.empty() && report.kills == plan.kills;
    return report;
}

// ---- Skill levels ----

SkillReport MeasureSkill(const Common& common, const SkillPlan& plan) {
    SkillReport report;
    struct Cell {
        std::string game, level;
    };
    std::vector<Cell> cells;
    for (const auto& g : plan.games)
        for (const auto& l : plan.levels) cells.push_back({g, l});
    std::mutex mutex;
    // Each cell plays tournaments of 20 (one process) on successive seeds until it has its rounds.
    ParallelFor(static_cast<int>(cells.size()), common.jobs, [&](int c) {
        const Cell& cell = cells[static_cast<size_t>(c)];
        int won = 0, played = 0;
        // Each pass plays one process on the next seed. The limit of 100 seeds ends the loop even
        // if the game keeps reporting too few rounds.
        for (uint64_t s = common.seed; played < plan.rounds && s < common.seed + 100; ++s) {
            const fs::path dir = FreshFolder(common, "skill-" + cell.game + "-" + cell.level);
            auto args = BaseArgs(common, dir, s, 1.0 / 60.0);
            args.insert(args.end(), {"--tournaments", "20", "--minigame", cell.game, "--skill", cell.level});
            const GameRun run = RunGame(common.game, args);
            const std::string replay = cell.game + " " + cell.level + " " + Replay(s, 1.0 / 60.0);
            // The empty path skips the log check, since these runs are started without --log.
            auto problems = RunProblems(run, {}, replay);
            // Whole tournaments only (the line does not say which of its rounds the player won), so a
            // cell ends with the tournament that reaches the rounds asked for; a quit one is not counted.
            for (const auto& line : TournamentLines(run.out)) {
                // The test comes before a tournament is added, so the total may go past the
                // target. With 200 rounds asked for and 196 played, a tournament of 7 rounds is
                // counted whole and gives 203.
                if (played >= plan.rounds) break;
                if (line.game != cell.game) problems.push_back(replay + ": a tournament of " + line.game);
                if (line.HasFlag("quit") || line.game != cell.game) continue;
                won += line.playerWins();
                played += line.rounds;
            }
            // This lock belongs to the loop body and is released at the end of each pass, also on
            // break. The one after the loop takes the same mutex, which a thread must not lock
            // twice.
            std::lock_guard lock(mutex);
            report.problems.insert(report.problems.end(), problems.begin(), problems.end());
            if (!problems.empty()) break;
        }
        std::lock_guard lock(mutex);
        report.table[cell.game][cell.level] = {won, played};
        if (!common.keep) fs::remove_all(common.work / ("skill-" + cell.game + "-" + cell.level));
    });
    report.ok = report.problems.empty();
    return report;
}

// Writes one row per mini-game and one column per level, in the order of the plan rather than the
// map's sorted order. The plan should be the one that was measured, because a pair missing from
// the table is shown as a dash.
std::string SkillReport::Markdown(const SkillPlan& plan) const {
    std::ostringstream out;
    out << "| mini-game |";
    for (const auto& l : plan.levels) out << ' ' << l << " |";
    out << "\n|---|";
    for (size_t i = 0; i < plan.levels.size(); ++i) out << "---|";
    out << '\n';
    for (const auto& g : plan.games) {
        out << "| " << g << " |";
        for (const auto& l : plan.levels) {
            std::pair<int, int> cell{0, 0};
            if (const auto game = table.find(g); game != table.end())
                if (const auto found = game->second.find(l); found != game->second.end())
                    cell = found->second;
            // No counted rounds means there is no rate to show, and the division below would be by
            // zero.
            if (cell.second == 0) {
                out << " - |";
                continue;
            }
            char text[64];
            // The share is rounded to a whole percent and followed by the raw counts: 130 wins in
            // 203 rounds print as 64 % (130/203).
            std::snprintf(text, sizeof text, " %.0f %% (%d/%d) |", 100.0 * cell.first / cell.second,
                          cell.first, cell.second);
            out << text;
        }
        out << '\n';
    }
    return out.str();
}

}  // namespace soak
