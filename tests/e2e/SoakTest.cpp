// The short soak runs of the shipped binary (the long ones are `make soak`, docs/soak.md): ten
// tournaments across the mini-games at odd frame times, the determinism check, ten kills at
// random moments with their restarts; and, in process, the autoplay watchdog and the checker that
// decides whether a killed store holds what the game wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "game/scenes/AutoplayScreens.h"
#include "tools/soak/Soak.h"
#include "tools/soak/Transcript.h"

namespace {

namespace fs = std::filesystem;

soak::Common CommonFor(const std::string& name, uint64_t seed) {
    soak::Common common;
    common.game = PG_GAME_BINARY;
    common.work = fs::path(::testing::TempDir()) / ("soak-" + std::to_string(getpid()) + "-" + name);
    common.jobs = 4;
    common.seed = seed;
    fs::create_directories(common.work);
    return common;
}

// The determinism and kill runs start a game process per run: release builds only (the
// sanitizer build's CI pass runs the tournaments; `make soak PRESET=asan` runs everything).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

TEST(SoakWatchdog, StopsARunWhoseScreensDoNotMoveAndSaysHowToReplayIt) {
    game::AutoplayPlan plan;
    plan.seed = 77;
    plan.frameDt = 1.0 / 37.0;
    plan.watchdogSeconds = 5.0;
    game::AutoplayScreens::Configure(plan);
    {
        eng::Engine engine({1.0 / 37.0, 77, true});
        auto& autoplay = engine.Service<game::AutoplayScreens>();
        // No scene is loaded: nothing a player could see ever moves on.
        for (int i = 0; i < 37 * 4; ++i) engine.Frame();
        EXPECT_FALSE(game::AutoplayScreens::Stuck()) << "four seconds are within the limit";
        EXPECT_FALSE(engine.quitRequested());
        for (int i = 0; i < 37 * 2 && !engine.quitRequested(); ++i) engine.Frame();
        EXPECT_TRUE(game::AutoplayScreens::Stuck());
        EXPECT_TRUE(engine.quitRequested());
        const std::string& report = autoplay.watchdogReport();
        EXPECT_NE(report.find("no progress for 5 s"), std::string::npos) << report;
        EXPECT_NE(report.find("replay: --seed 77 --frame-dt 0.027027027027027029"), std::string::npos)
            << report;
        EXPECT_NE(report.find("since frame 1 "), std::string::npos) << report;
    }
    game::AutoplayScreens::Configure({});
}

// The checker behind every kill: a store matches the trace only as it stood after some number of
// whole writes, in order.
TEST(SoakStoreCheck, AcceptsOnlyStatesTheWritesPassedThrough) {
    using W = soak::TraceWrite;
    const std::vector<W> trace = {{W::Kind::Int, "Currency", "500"}, {W::Kind::Text, "PlayerName", "Me"},
                                  {W::Kind::Int, "Currency", "840"}, {W::Kind::Delete, "PlayerName", ""},
                                  {W::Kind::DeleteAll, "", ""},      {W::Kind::Int, "Diamonds", "3"}};
    struct Case {
        const char* what;
        soak::StoreState state;
        std::optional<size_t> prefix;
    };
    const Case cases[] = {
        {"empty (killed before the first write)", {}, 0u},
        {"after two writes", {{"Currency", {0, "500"}}, {"PlayerName", {1, "Me"}}}, 2u},
        {"after the third", {{"Currency", {0, "840"}}, {"PlayerName", {1, "Me"}}}, 3u},
        {"after the delete", {{"Currency", {0, "840"}}}, 4u},
        {"after the last", {{"Diamonds", {0, "3"}}}, 6u},
        {"an amount never written", {{"Currency", {0, "670"}}, {"PlayerName", {1, "Me"}}}, std::nullopt},
        {"balances from before and after the wipe",
         {{"Currency", {0, "840"}}, {"Diamonds", {0, "3"}}},
         std::nullopt},
        {"a write lost in the middle", {{"Currency", {0, "500"}}, {"Diamonds", {0, "3"}}}, std::nullopt},
        {"a text stored as a number", {{"Currency", {0, "500"}}, {"PlayerName", {0, "Me"}}}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(soak::MatchingPrefix(trace, c.state), c.prefix) << c.what;
    EXPECT_EQ(soak::Replay(trace, 3), cases[2].state);
}

TEST(SoakRuns, TenTournamentsAcrossTheMiniGamesAtOddFrameTimes) {
    soak::Common common = CommonFor("tournaments", 11);
    common.gameArgs = {"--round-seconds", "8"};  // short rounds: the same screens, a fraction of the frames
    soak::TournamentsPlan plan;
    plan.tournaments = 10;
    plan.perProcess = 3;  // four processes, at 1/60, 1/37, 1/144 and 1/60 s
    // Under the sanitizers a frame costs ~20 times more: the coarsest of the odd frame times only.
    if (kSanitized) plan.frameTimes = {1.0 / 37.0};
    const auto report = soak::RunTournaments(common, plan);
    EXPECT_TRUE(report.ok) << Joined(report.problems);
    EXPECT_EQ(report.tournaments, 10);
    EXPECT_EQ(report.perGame.size(), 4u) << "these seeds draw every mini-game";
    EXPECT_EQ(report.perFrameTime.size(), plan.frameTimes.size());
}

TEST(SoakRuns, SameSeedSameTranscriptWhateverTheCosmeticStream) {
    if (kSanitized) GTEST_SKIP() << "a game process per run: release builds only";
    soak::Common common = CommonFor("determinism", 5);
    common.gameArgs = {"--round-seconds", "15"};
    soak::DeterminismPlan plan;
    plan.games = {"DuveroVev"};  // the seed's own draw plays another; make soak checks all four
    const auto report = soak::CheckDeterminism(common, plan);
    EXPECT_TRUE(report.ok) << Joined(report.checks) << Joined(report.problems);
}

TEST(SoakRuns, TenKillsAtRandomMomentsLeaveAProfileThatOpensAndPlaysOn) {
    if (kSanitized) GTEST_SKIP() << "a game process per run: release builds only";
    soak::Common common = CommonFor("kills", 3);
    soak::KillsPlan plan;
    plan.kills = 10;
    plan.restartSeconds = 15.0;      // far enough to finish a first launch and reach the main menu
    plan.frameTimes = {1.0 / 60.0};  // one reference run (make soak kills at the odd frame times too)
    const auto report = soak::RunKills(common, plan);
    EXPECT_TRUE(report.ok) << Joined(report.problems);
    EXPECT_EQ(report.kills, 10);
    EXPECT_EQ(report.consistent, 10);
    EXPECT_EQ(report.perKind.size(), 5u);
}

}  // namespace
