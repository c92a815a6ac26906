// Screenshots of Duvero Vev, played by the autopilot from seed 1: "sea-swimmers" (the four
// swimmers and the small puffer fish early in a round), "sea-fish-hit" (the blown-up fish just
// hitting a swimmer, the hit glow on), "sea-spikes" (the spikes up) and "sea-pop" (a swimmer
// popping as its last life goes).
#include "engine/app/ShotContext.h"
#include "engine/app/ShotRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/deadlysea/DeadlySeaController.h"
#include "game/minigames/deadlysea/FishController.h"
#include "game/scenes/DuveroVevScene.h"
#include "game/scenes/GameScenes.h"

namespace game {
namespace {

DeadlySeaController* LoadSeaRound(eng::ShotContext& shot) {
    SetAutoplay(true);
    RegisterGameScenes();
    shot.engine().scenes().LoadNow(DuveroVevScene::kBuildIndex, eng::LoadSceneMode::Single);
    SetAutoplay(false);
    auto* sea = DeadlySeaController::Instance.get();
    const auto& round = MiniGameCommonController::instance;
    for (int i = 0; i < 60 * 12 && !(round && round->GetGameplayState() == GameplayState::GameplayInProgress); ++i)
        shot.Step();
    return sea ? sea : DeadlySeaController::Instance.get();
}

int LivesLeft(const DeadlySeaController& sea) {
    return sea.playerScore + sea.AI1Score + sea.AI2Score + sea.AI3Score;
}

}  // namespace
}  // namespace game

PG_SHOT("sea-swimmers", [](eng::ShotContext& shot) {
    game::DeadlySeaController* sea = game::LoadSeaRound(shot);
    if (!sea || !sea->pufferFish) return;
    shot.StepSeconds(4.5);
    for (int i = 0; i < 60 * 10 && sea->pufferFish->fishState != game::FishController::FishState::Normal; ++i) shot.Step();
    shot.StepSeconds(0.8);  // its blush fades once it has shrunk
});

PG_SHOT("sea-fish-hit", [](eng::ShotContext& shot) {
    game::DeadlySeaController* sea = game::LoadSeaRound(shot);
    if (!sea || !sea->pufferFish) return;
    // The first life the blown-up fish takes.
    int lives = game::LivesLeft(*sea);
    for (int i = 0; i < 60 * 55; ++i) {
        shot.Step();
        const int now = game::LivesLeft(*sea);
        if (now < lives && sea->pufferFish->fishState == game::FishController::FishState::Expanded) break;
        lives = now;
    }
    shot.Step(2);  // the swimmer still against the spines
});

PG_SHOT("sea-spikes", [](eng::ShotContext& shot) {
    game::DeadlySeaController* sea = game::LoadSeaRound(shot);
    if (!sea) return;
    shot.StepSeconds(11.9);  // the second rise, at 50 s left
});

PG_SHOT("sea-pop", [](eng::ShotContext& shot) {
    game::DeadlySeaController* sea = game::LoadSeaRound(shot);
    if (!sea || !sea->AI2) return;
    shot.StepSeconds(3.0);
    for (int i = 0; i < game::DeadlySeaController::kLives && sea->AI2Score > 0; ++i) sea->AssignScore(sea->AI2.get());
    shot.StepSeconds(0.15);
});
