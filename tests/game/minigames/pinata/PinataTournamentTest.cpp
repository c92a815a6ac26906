// With --autoplay a Vurizo Doroz tournament plays itself from the scene's first round: rounds,
// results screens, reloads, the tournament end screen, and back to the main menu, with a clean log.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/TournamentTracker.h"
#include "game/minigames/pinata/PinatapanicManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/VurizoDorozScene.h"
#include "tools/scenes/TestWorld.h"

namespace {

class PinataTournament : public ::testing::TestWithParam<uint64_t> {};

TEST_P(PinataTournament, PlaysToTheTournamentScreenAndBackToTheMainMenu) {
    eng::Prefs::UseMemory();
    game::SetAutoplay(true);
    eng::LogCapture log;
    int rounds = 0, roundWins = 0;
    {
        eng::test::TestWorld world(1.0 / 60.0, GetParam());
        game::RegisterGameScenes();
        ASSERT_TRUE(world.LoadScene(game::VurizoDorozScene::kBuildIndex));
        eng::Ref<game::MiniGameCommonController> round;
        // Three rounds at most, each 45 s and its screens.
        const bool done = world.StepUntil(
            [&] {
                if (game::MiniGameCommonController::instance && round.get() != game::MiniGameCommonController::instance.get()) {
                    round = game::MiniGameCommonController::instance;
                    ++rounds;
                }
                if (const auto& tracker = game::TournamentTracker::instance) {
                    int wins = 0;
                    for (const auto& c : tracker->GetContestantsList()) wins += c->roundWins;
                    roundWins = std::max(roundWins, wins);
                }
                return eng::SceneManager::GetActiveScene().name() == game::MiniGameCommonController::kMainMenuScene;
            },
            3 * 75 * 60);
        ASSERT_TRUE(done) << "the tournament did not return to the main menu";
        EXPECT_FALSE(game::TournamentTracker::instance);  // the tournament is over
    }
    game::SetAutoplay(false);
    EXPECT_GE(rounds, 2);
    EXPECT_LE(rounds, 3);
    EXPECT_EQ(roundWins, rounds);  // every round has a winner; the second win ends it
    EXPECT_TRUE(log.Contains("Autoplay: pressing CollectButton"));
    for (const auto& line : log.lines())
        if (line.level != eng::LogLevel::Info) ADD_FAILURE() << line.text;
}

INSTANTIATE_TEST_SUITE_P(Seeds, PinataTournament, ::testing::Values(1u, 2u, 3u));

}  // namespace
