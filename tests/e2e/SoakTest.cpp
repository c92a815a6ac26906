// The short soak runs of the shipped binary (the long ones are `make soak`, docs/soak.md): ten
// tournaments across the mini-games at odd frame times, the determinism check, ten kills at
// random moments with their restarts; and, in process, the autoplay watchdog and the checker that
// decides whether a killed store holds what the game wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/deadlysea/DeadlySeaController.h"
#include "game/minigames/deadlysea/Player.h"
#include "game/minigames/paint/PaintTheWorldManager.h"
#include "game/minigames/pinata/PinataPanicAIController.h"
#include "game/minigames/pinata/PinataPanicPlayerController.h"
#include "game/minigames/soccer/AIController.h"
#include "game/minigames/soccer/PlayerController.h"
#include "game/scenes/AutoplayScreens.h"
#include "game/scenes/DudurEdeZadirScene.h"
#include "game/scenes/DuveroVevScene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/HumanPilot.h"
#include "game/scenes/RozeriZirodScene.h"
#include "game/scenes/VurizoDorozScene.h"
#include "tools/scenes/TestWorld.h"
#include "tools/soak/Soak.h"
#include "tools/soak/TournamentLine.h"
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

// With a skill level, a person's pilot plays the player's side of each mini-game, and only through
// the player's own controls: no opponent logic sits on the player's contestant, the pilot taps, and
// the player's controller acts on what it pressed.
TEST(SoakSkill, APilotPlaysEveryMiniGameThroughThePlayersOwnControls) {
    const int scenes[] = {game::RozeriZirodScene::kBuildIndex, game::VurizoDorozScene::kBuildIndex,
                          game::DuveroVevScene::kBuildIndex, game::DudurEdeZadirScene::kBuildIndex};
    for (const int index : scenes) {
        SCOPED_TRACE("scene " + std::to_string(index));
        eng::Prefs::UseMemory();
        game::AutoplayPlan plan;
        plan.seed = 3;
        plan.skill = game::SkillLevel::Expert;
        game::AutoplayScreens::Configure(plan);
        eng::test::TestWorld world(1.0 / 60.0, 3);
        game::SetAutoplay(true);
        game::RegisterGameScenes();
        ASSERT_TRUE(world.LoadScene(index));
        game::SetAutoplay(false);
        eng::GameObject* player = eng::GameObject::Find("Player");
        ASSERT_NE(player, nullptr);
        auto* pilot = player->GetComponent<game::HumanPilot>();
        ASSERT_NE(pilot, nullptr);
        EXPECT_EQ(player->GetComponent<game::AIController>(), nullptr);
        EXPECT_EQ(player->GetComponent<game::PinataPanicAIController>(), nullptr);
        if (auto& sea = game::DeadlySeaController::Instance) {
            EXPECT_FALSE(sea->autopilotPlayer);
        }
        if (auto& paint = game::PaintTheWorldManager::Instance) {
            EXPECT_FALSE(paint->autopilotPlayer);
        }

        ASSERT_TRUE(world.StepUntil(
            [] {
                const auto& round = game::MiniGameCommonController::instance;
                return round && round->GetGameplayState() == game::GameplayState::GameplayInProgress;
            },
            60 * 15));
        const float* cooldown = nullptr;
        if (auto* c = player->GetComponent<game::PlayerController>()) cooldown = &c->isJump;
        if (auto* c = player->GetComponent<game::PinataPanicPlayerController>()) cooldown = &c->isJump;
        const auto swimmers = player->GetComponentsInChildren<game::Player>();
        float last = cooldown ? *cooldown : 0.0f;
        int jumped = 0;
        for (int f = 0; f < 60 * 6 && game::MiniGameCommonController::instance &&
                        game::MiniGameCommonController::instance->GetGameplayState() ==
                            game::GameplayState::GameplayInProgress;
             ++f) {
            world.Step(1);
            if (cooldown && *cooldown > last + 0.1f) ++jumped;  // only a jump raises the cooldown
            if (cooldown) last = *cooldown;
        }
        EXPECT_GE(pilot->taps(), 8) << "an expert taps about every 0.2 s once it sees something to go for";
        if (cooldown) {
            // The 0.25 s cooldown may refuse a tap 0.2 s after a jump, never two in a row (the last
            // tap may still be on its way).
            EXPECT_GE(jumped, (pilot->taps() - 1) / 2) << pilot->taps() << " taps";
        } else {
            ASSERT_FALSE(swimmers.empty());
            EXPECT_TRUE(swimmers.front()->firstTimeForceApplied) << "the arrows pushed the swimmer";
        }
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

// The tournament line is read by its keys: names with spaces (three of the opponents' names have
// one), fields in another order or unknown, a quit form; what is no tournament line is refused.
TEST(SoakTournamentLine, ReadsFieldsByKeyWhateverTheWinnerIsCalled) {
    const auto full = soak::ParseTournamentLine(
        "tournament 2/5 VurizoDoroz rounds=3 wins=1,2 winner=Coco  Bean cash=+340 diamonds=-5 xp=+40 rank=2 "
        "balance=1340");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->index, 2);
    EXPECT_EQ(full->of, 5);
    EXPECT_EQ(full->game, "VurizoDoroz");
    EXPECT_EQ(full->rounds, 3);
    EXPECT_EQ(full->wins, (std::vector<int>{1, 2}));
    EXPECT_EQ(full->playerWins(), 1);
    EXPECT_EQ(full->winner, "Coco  Bean");
    EXPECT_EQ(full->Number("cash"), 340);
    EXPECT_EQ(full->Number("diamonds"), -5);
    EXPECT_EQ(full->Number("balance"), 1340);
    EXPECT_TRUE(full->flags.empty());

    const auto quit = soak::ParseTournamentLine(
        "tournament 3 DuveroVev quit wins=0,1,0,0 winner=Dizzy Dot rounds=1 spent=+20 why=the back key");
    ASSERT_TRUE(quit);
    EXPECT_EQ(quit->index, 3);
    EXPECT_EQ(quit->of, 0);
    EXPECT_TRUE(quit->HasFlag("quit"));
    EXPECT_EQ(quit->rounds, 1);
    EXPECT_EQ(quit->winner, "Dizzy Dot");
    EXPECT_EQ(quit->Number("spent"), 20);
    EXPECT_EQ(quit->fields.at("why"), "the back key");
    EXPECT_EQ(quit->Number("xp", -1), -1) << "an absent field reads as the fallback";

    for (const char* bad : {"tournaments 1/2 RozeriZirod rounds=1", "tournament x/2 RozeriZirod rounds=1",
                            "tournament 1/2", "tournament 1/2 RozeriZirod rounds=1 wins=2,a",
                            "[   4.790] [info] Autoplay: tournament 1/2 RozeriZirod rounds=1"})
        EXPECT_FALSE(soak::ParseTournamentLine(bad)) << bad;

    const auto lines = soak::TournamentLines(
        "shop tab=head video cash=+250 balance=1190\ntournament 1/2 RozeriZirod rounds=2 wins=2,0 "
        "winner=Jelly Jam "
        "cash=+1 diamonds=+0 xp=+40 rank=1 balance=9\r\ntournament 2/2 RozeriZirod rounds=3 wins=1,2 "
        "winner=Me "
        "cash=+1 diamonds=+0 xp=+40 rank=1 balance=10\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].winner, "Jelly Jam");
    EXPECT_EQ(lines[0].Number("balance"), 9);
    EXPECT_EQ(lines[1].playerWins(), 1);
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
