/*
 * Passes a recorded reward to the round's HUD, and turns mini-game values into their names.
 */
#include "game/core/RewardCollection.h"

#include "engine/core/Log.h"
#include "game/core/CommonUIController.h"
#include "game/core/MiniGameCommonController.h"

namespace game {

void RewardCollection::Pay(bool includeDiamonds) {
    MiniGameCommonController* controller = MiniGameCommonController::instance.get();
    // Without a controller, or with one that has no HUD, this is null and the call ends at the
    // warning.
    CommonUIController* hud = controller ? controller->CommonUIControllerObj() : nullptr;
    if (!hud) {
        eng::Log::Warning("RewardCollection: no round HUD to pay through; the reward is not shown");
        return;
    }
    hud->CollectionFlow(includeDiamonds);
}

std::string MiniGameName(MiniGame miniGame) {
    switch (miniGame) {
        case MiniGame::RozeriZirod: return "RozeriZirod";
        case MiniGame::DuveroVev: return "DuveroVev";
        case MiniGame::VurizoDoroz: return "VurizoDoroz";
        case MiniGame::DudurEdeZadir: return "DudurEdeZadir";
    }
    // Reached by a value matching no case.
    return "RozeriZirod";
}

}  // namespace game
