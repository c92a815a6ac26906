// A new Rozeri Zirod tournament dresses its opponent in a shirt that does not pass for the
// player's, and the model shows the same costume the HUD's portrait is made from.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/characters/CharacterHandler.h"
#include "game/characters/CostumeContrast.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/TournamentTracker.h"
#include "game/profile/SavingManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RozeriZirodScene.h"
#include "tools/scenes/TestWorld.h"

namespace game {
namespace {

// Starts a tournament with the player in `playerBody`; returns the opponent's body.
int32_t OpponentBody(uint64_t seed, int32_t playerBody) {
    eng::Prefs::UseMemory();
    SavingManager::CurrentOutfit("0-" + std::to_string(playerBody) + "-0");
    eng::test::TestWorld world(1.0 / 60.0, seed);
    RegisterGameScenes();
    EXPECT_TRUE(world.LoadScene(RozeriZirodScene::kBuildIndex));
    world.Step(2);
    if (!TournamentTracker::instance || TournamentTracker::instance->GetOutFitAndCharacterIDs().size() != 1) {
        ADD_FAILURE() << "no tournament with one opponent";
        return -1;
    }
    const int32_t body = TournamentTracker::instance->GetOutFitAndCharacterIDs()[0].body;
    MiniGameCommonController* round = MiniGameCommonController::instance.get();
    if (round && !round->GetCharacterControllers().empty() && round->GetCharacterControllers()[0])
        EXPECT_EQ(round->GetCharacterControllers()[0]->GetCurrentBody(), body);  // worn as recorded
    else
        ADD_FAILURE() << "no opponent character";
    return body;
}

TEST(OpponentOutfit, TheOpponentsShirtNeverPassesForThePlayers) {
    eng::LogCapture log;
    for (uint64_t seed : {3u, 11u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const int32_t first = OpponentBody(seed, 0);
        ASSERT_GE(first, 0);
        EXPECT_FALSE(CostumeContrast::LookAlike(CostumeContrast::ShirtTone(first), CostumeContrast::ShirtTone(0)));
        // Same seed, same draw; now the player wears what the opponent wore, so the opponent must move.
        const int32_t second = OpponentBody(seed, first);
        ASSERT_GE(second, 0);
        EXPECT_FALSE(CostumeContrast::LookAlike(CostumeContrast::ShirtTone(second), CostumeContrast::ShirtTone(first)));
    }
    for (const auto& line : log.lines()) EXPECT_NE(line.level, eng::LogLevel::Warning) << line.text;
}

}  // namespace
}  // namespace game
