// Screenshots of Dudur ede Zadir, played by the autopilot: "paint-half" (the wall well painted
// half-way through a round, the leader's crown above the leading painter), "paint-splash" (a bucket
// splash at full size just before it lands on the wall) and "paint-bucket" (the bucket flashing
// in at its first spawn).
#include "engine/app/ShotContext.h"
#include "engine/app/ShotRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/paint/PaintTheWorldManager.h"
#include "game/minigames/paint/Painter.h"
#include "game/scenes/DudurEdeZadirScene.h"
#include "game/scenes/GameScenes.h"

namespace game {
namespace {

PaintTheWorldManager* LoadPaintRound(eng::ShotContext& shot) {
    SetAutoplay(true);
    RegisterGameScenes();
    shot.engine().scenes().LoadNow(DudurEdeZadirScene::kBuildIndex, eng::LoadSceneMode::Single);
    SetAutoplay(false);
    const auto& round = MiniGameCommonController::instance;
    for (int i = 0; i < 60 * 12 && !(round && round->GetGameplayState() == GameplayState::GameplayInProgress);
         ++i)
        shot.Step();
    return PaintTheWorldManager::Instance.get();
}

}  // namespace
}  // namespace game

PG_SHOT("paint-half", [](eng::ShotContext& shot) {
    game::PaintTheWorldManager* m = game::LoadPaintRound(shot);
    if (!m) return;
    shot.StepSeconds(26.0);
});

PG_SHOT("paint-splash", [](eng::ShotContext& shot) {
    game::PaintTheWorldManager* m = game::LoadPaintRound(shot);
    if (!m || !m->painterInstance) return;
    shot.StepSeconds(9.0);
    // The player takes a bucket: stop once its splash has grown to full size.
    m->painterInstance->showSprite(0);
    for (int i = 0; i < 60; ++i) {
        shot.Step();
        auto* splash = eng::GameObject::Find("Splash");
        if (splash && splash->transform().localScale().x >= 0.55f) break;
    }
    shot.Step(2);
});

PG_SHOT("paint-bucket", [](eng::ShotContext& shot) {
    game::PaintTheWorldManager* m = game::LoadPaintRound(shot);
    if (!m || !m->paintBucket) return;
    for (int i = 0; i < 60 * 8 && !m->paintBucket->activeSelf(); ++i) shot.Step();
    shot.StepSeconds(0.7);  // in the flash's second showing
});
