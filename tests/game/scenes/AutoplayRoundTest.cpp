// With --autoplay a round of Rozeri Zirod plays itself to its end, the results screen is answered by
// pressing its collect button, the round cash reaches the wallet and the next round starts with the
// same tournament.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/TournamentTracker.h"
#include "game/profile/SavingManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RozeriZirodScene.h"
#include "tools/scenes/TestWorld.h"

namespace game {
namespace {

TEST(AutoplayRound, TheRoundEndsItsRewardIsCollectedAndTheNextRoundKeepsTheTournament) {
    eng::Prefs::UseMemory();
    SetAutoplay(true);
    eng::LogCapture log;
    {
        eng::test::TestWorld world(1.0 / 60.0, 3);
        RegisterGameScenes();
        ASSERT_TRUE(world.LoadScene(RozeriZirodScene::kBuildIndex));
        world.Step();
        ASSERT_TRUE(TournamentTracker::instance);
        TournamentTracker* tracker = TournamentTracker::instance.get();
        eng::Ref<eng::GameObject> firstRound(eng::GameObject::Find("MiniGameCommonController"));
        const int cashBefore = SavingManager::Currency();

        // A round lasts 60 s at most, then the results screen comes after 2 s.
        ASSERT_TRUE(world.StepUntil([&] { return log.Contains("Autoplay: pressing CollectButton"); }, 70 * 60));
        EXPECT_GT(SavingManager::Currency(), cashBefore);
        ASSERT_TRUE(world.StepUntil([&] { return !firstRound && eng::GameObject::Find("MiniGameCommonController"); },
                                    20 * 60));
        EXPECT_EQ(TournamentTracker::instance.get(), tracker);  // the same tournament goes on
        int wins = 0;
        for (auto& c : tracker->GetContestantsList()) wins += c->roundWins;
        EXPECT_EQ(wins, 1);
    }
    SetAutoplay(false);
    for (const auto& line : log.lines()) EXPECT_EQ(line.level, eng::LogLevel::Info) << line.text;
}

}  // namespace
}  // namespace game
