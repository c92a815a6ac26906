#pragma once
// The soak runs (tools/soak, `make soak`; short versions run in ctest): many autoplay tournaments
// from scene 0 at odd frame times, the determinism check, kills at random moments with the checks
// after each restart, and the skill levels' win rates. Each returns a report; `ok` says whether
// everything held, and `problems` says what did not (with the seed and frame time to replay it).
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace soak {

struct Common {
    std::string game;                   // the partygame binary
    std::filesystem::path work;         // a folder for the runs' data folders
    int jobs = 4;                       // game processes at once
    uint64_t seed = 1;                  // first seed; run i uses seed + i
    bool keep = false;                  // keep the data folders of runs that passed too
    std::vector<std::string> gameArgs;  // added to every game run (e.g. --round-seconds 10)
};

// The frame times the runs cycle through: 1/60 s, 1/37 s and 1/144 s.
const std::vector<double>& OddFrameTimes();
std::string FrameTimeText(double dt);  // "0.027027027027027029" (exact enough to replay)

struct TournamentsPlan {
    int tournaments = 10;                              // in all
    int perProcess = 10;                               // tournaments each process plays before it quits
    std::vector<double> frameTimes = OddFrameTimes();  // process i runs at frameTimes[i % size]
    std::vector<std::string> extraArgs;
};
struct TournamentsReport {
    bool ok = false;
    int processes = 0, tournaments = 0;
    std::map<std::string, int> perGame;       // tournaments played of each mini-game
    std::map<std::string, int> perFrameTime;  // processes run at each frame time
    long peakRssKb = 0;                       // the largest peak of any process
    double seconds = 0.0;                     // wall time of the whole run
    std::vector<std::string> problems;
};
TournamentsReport RunTournaments(const Common& common, const TournamentsPlan& plan);

struct DeterminismPlan {
    int tournaments = 1;
    int renderFrames = 0;  // > 0: also compare a drawn run with an undrawn one over this many frames
    // Mini-games also checked one by one against a different cosmetic seed (each plays `tournaments`).
    std::vector<std::string> games = {"RozeriZirod", "VurizoDoroz", "DuveroVev", "DudurEdeZadir"};
};
struct DeterminismReport {
    bool ok = false;
    std::vector<std::string> checks;  // one line per comparison, with its verdict
    std::vector<std::string> problems;
};
DeterminismReport CheckDeterminism(const Common& common, const DeterminismPlan& plan);

struct KillsPlan {
    int kills = 10;
    int tournaments = 1;        // each reference run and each killed run plays this many
    double restartSeconds = 0;  // > 0: the restart runs this much game time; else it plays a tournament
    std::vector<double> frameTimes = OddFrameTimes();  // the kills cycle through these
};
struct KillsReport {
    bool ok = false;
    int kills = 0;                       // processes that died of the injected SIGKILL
    std::map<std::string, int> perKind;  // kills of each kind
    int consistent = 0;                  // kills after which every check held
    std::vector<std::string> problems;
};
KillsReport RunKills(const Common& common, const KillsPlan& plan);

struct SkillPlan {
    int rounds = 200;  // rounds to play per mini-game and level
    std::vector<std::string> levels = {"novice", "casual", "expert"};
    std::vector<std::string> games = {"RozeriZirod", "VurizoDoroz", "DuveroVev", "DudurEdeZadir"};
};
struct SkillReport {
    bool ok = false;
    // game -> level -> {rounds won by the player, rounds played}
    std::map<std::string, std::map<std::string, std::pair<int, int>>> table;
    std::vector<std::string> problems;
    std::string Markdown(const SkillPlan& plan) const;
};
SkillReport MeasureSkill(const Common& common, const SkillPlan& plan);

}  // namespace soak
