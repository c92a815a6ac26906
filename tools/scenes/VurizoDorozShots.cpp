// Screenshots of Vurizo Doroz, played by the autopilot from seed 1: "pinata-swing" (the pinata
// swinging on its rope after a knock), "pinata-candies" (candies flying after a hit) and
// "pinata-burst" (the burst: confetti and the shower of candies).
#include "engine/app/ShotContext.h"
#include "engine/app/ShotRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/core/CommonUIController.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/pinata/Pinata.h"
#include "game/minigames/pinata/PinatapanicManager.h"
#include "game/minigames/pinata/Toffee.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/VurizoDorozScene.h"

namespace game {
namespace {

PinatapanicManager* LoadPinataRound(eng::ShotContext& shot) {
    SetAutoplay(true);
    RegisterGameScenes();
    shot.engine().scenes().LoadNow(VurizoDorozScene::kBuildIndex, eng::LoadSceneMode::Single);
    SetAutoplay(false);
    return PinatapanicManager::instance.get();
}

bool PinataInPlay() {
    const auto& round = MiniGameCommonController::instance;
    return round && round->GetGameplayState() == GameplayState::GameplayInProgress;
}

void StepToPlay(eng::ShotContext& shot) {
    for (int i = 0; i < 60 * 12 && !PinataInPlay(); ++i) shot.Step();
}

}  // namespace
}  // namespace game

PG_SHOT("pinata-swing", [](eng::ShotContext& shot) {
    game::PinatapanicManager* manager = game::LoadPinataRound(shot);
    if (!manager || !manager->pinata) return;
    game::StepToPlay(shot);
    shot.StepSeconds(2.0);
    // A moment with the pinata swung well out to one side.
    eng::Transform& pinata = manager->pinata->transform();
    for (int i = 0; i < 60 * 20; ++i) {
        shot.Step();
        if (std::abs(pinata.position().x) > 1.6f) break;
    }
});

PG_SHOT("pinata-candies", [](eng::ShotContext& shot) {
    game::PinatapanicManager* manager = game::LoadPinataRound(shot);
    if (!manager) return;
    game::StepToPlay(shot);
    // Shortly after a hit that released three candies.
    for (int i = 0; i < 60 * 30; ++i) {
        shot.Step();
        if (manager->GetCollectableToffeeList().size() >= 3 && manager->toffeCountFromPinata == 3) break;
    }
    shot.StepSeconds(0.6);  // spread out, not yet collectable
});

PG_SHOT("pinata-burst", [](eng::ShotContext& shot) {
    game::PinatapanicManager* manager = game::LoadPinataRound(shot);
    if (!manager || !manager->pinata) return;
    game::StepToPlay(shot);
    // Skip to the end of the round: ten seconds left, the blink, then the burst.
    if (auto* hud = game::MiniGameCommonController::instance->GetcommonUIControllerObject()) hud->SetRoundDuration(10.5f);
    game::Pinata* pinata = manager->pinata.get();
    for (int i = 0; i < 60 * 6 && pinata->gameObject().activeSelf(); ++i) shot.Step();
    shot.StepSeconds(0.35);
});
