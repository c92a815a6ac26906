/*
 * Turns the completed-tournament flag into an experience grant through the current menu host's XP
 * manager.
 */
#include "game/core/ResultsManager.h"

#include "engine/core/Log.h"
#include "game/core/GameResult.h"
#include "game/profile/XpManager.h"
#include "game/ui/menus/MenuHost.h"

namespace game {

void ResultsManager::CheckToShowResult() {
    if (!GameResult::hasCompletedTournament) {
        eng::Log::Info("Tournament not completed");
        return;
    }
    earnedReward = roundWinReward;
    eng::Log::Info("Tournament completed {}", earnedReward);
    if (MenuHost* menus = MenuHost::Current())
        if (XpManager* xp = menus->GetXpManager()) xp->AddXP(earnedReward);
    // Cleared last, so a later call returns early instead of granting again.
    GameResult::hasCompletedTournament = false;
}

}  // namespace game
