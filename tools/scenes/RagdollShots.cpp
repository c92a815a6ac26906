// Screenshots of the character ragdolls: "ragdoll-tumble" (the player's contestant thrown into the
// air in Rozeri Zirod, limbs flying) and "ragdoll-pile" (four swimmers let go at once in Duvero
// Vev, landed in a heap on the sea floor). Both from seed 1.
#include <cmath>

#include "engine/app/ShotContext.h"
#include "engine/app/ShotRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/deadlysea/Player.h"
#include "game/minigames/soccer/PlayerController.h"
#include "game/scenes/DuveroVevScene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RozeriZirodScene.h"

namespace game {
namespace {

bool RoundInPlay() {
    const auto& round = MiniGameCommonController::instance;
    return round && round->GetGameplayState() == GameplayState::GameplayInProgress;
}

void Load(eng::ShotContext& shot, int buildIndex) {
    SetAutoplay(true);
    RegisterGameScenes();
    shot.engine().scenes().LoadNow(buildIndex, eng::LoadSceneMode::Single);
    SetAutoplay(false);
}

}  // namespace
}  // namespace game

PG_SHOT("ragdoll-tumble", [](eng::ShotContext& shot) {
    game::Load(shot, game::RozeriZirodScene::kBuildIndex);
    eng::GameObject* go = eng::GameObject::Find("Player");
    auto* player = go ? go->GetComponent<game::PlayerController>() : nullptr;
    if (!player) return;
    for (int i = 0; i < 60 * 12 && !game::RoundInPlay(); ++i) shot.Step();
    shot.StepSeconds(1.0);
    // A moment high in the air, flying sideways with the limbs trailing.
    for (int i = 0; i < 60 * 20; ++i) {
        shot.Step();
        const glm::vec3 v = player->rigidBody->velocity();
        if (player->BodyPosition().y > 4.0f && std::abs(v.x) > 3.0f && std::abs(player->BodyPosition().x) < 3.5f) break;
    }
});

PG_SHOT("ragdoll-pile", [](eng::ShotContext& shot) {
    game::Load(shot, game::DuveroVevScene::kBuildIndex);
    shot.Step(2);
    // Let all four go above one spot during the count-down: they fall in a heap.
    const char* names[] = {"Player", "AI 1", "AI 2", "AI 3"};
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* go = eng::GameObject::Find(names[i]);
        auto* p = go ? go->GetComponent<game::Player>() : nullptr;
        if (!p) return;
        go->transform().SetPosition({-0.6f + 0.4f * static_cast<float>(i), 0.5f + 1.6f * static_cast<float>(i),
                                     game::DuveroVevScene::kPlayDepth});
        p->SetRagdoll(true);
    }
    shot.StepSeconds(2.5);
});
