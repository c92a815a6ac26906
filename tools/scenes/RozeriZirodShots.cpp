// Screenshots of Rozeri Zirod: "soccer-play" (mid-round, the ball in the air) and "soccer-goal"
// (the moment after a goal, with confetti). Both rounds are played by the autopilot from seed 1.
#include "engine/app/ShotContext.h"
#include "engine/app/ShotRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/soccer/FootBall.h"
#include "game/minigames/soccer/SoccerManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RozeriZirodScene.h"

namespace game {
namespace {

FootBall* LoadRound(eng::ShotContext& shot) {
    SetAutoplay(true);
    RegisterGameScenes();
    shot.engine().scenes().LoadNow(RozeriZirodScene::kBuildIndex, eng::LoadSceneMode::Single);
    SetAutoplay(false);
    eng::GameObject* ball = eng::GameObject::Find("Ball");
    return ball ? ball->GetComponent<FootBall>() : nullptr;
}

bool InPlay() {
    const auto& round = MiniGameCommonController::instance;
    return round && round->GetGameplayState() == GameplayState::GameplayInProgress;
}

}  // namespace
}  // namespace game

PG_SHOT("soccer-play", [](eng::ShotContext& shot) {
    game::FootBall* ball = game::LoadRound(shot);
    if (!ball) return;
    for (int i = 0; i < 60 * 12 && !game::InPlay(); ++i) shot.Step();
    shot.StepSeconds(3.0);
    // Wait for a moment with the ball high in the air, away from the goal.
    for (int i = 0; i < 60 * 15 && game::InPlay(); ++i) {
        shot.Step();
        const glm::vec3 p = ball->transform().position();
        if (!ball->isResetting() && p.y > 3.0f && p.y < 10.0f && p.x < 3.0f) break;
    }
});

PG_SHOT("soccer-goal", [](eng::ShotContext& shot) {
    game::FootBall* ball = game::LoadRound(shot);
    if (!ball) return;
    eng::GameObject* managerGo = eng::GameObject::Find("SoccerManager");
    auto* manager = managerGo ? managerGo->GetComponent<game::SoccerManager>() : nullptr;
    if (!manager) return;
    // The player's first goal.
    bool scored = false;
    const eng::Subscription goal = manager->GoalScored.Subscribe([&scored](bool isPlayer) { scored = scored || isPlayer; });
    for (int i = 0; i < 60 * 70 && !scored; ++i) shot.Step();
    shot.StepSeconds(0.2);
});
