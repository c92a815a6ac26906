/*
 * Builds the sea scene in a test world with a fixed 1/60 second frame and looks up the objects the
 * tests drive. The constructor loads the scene and fills the handles by object name; a lookup that
 * finds nothing leaves its handle null. StartPlay and PlayOut then step the world until the round
 * controller reaches a given state, and return false if the frame limit comes first.
 */
#include "tests/game/minigames/deadlysea/SeaScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/deadlysea/DeadlySeaController.h"
#include "game/minigames/deadlysea/FishController.h"
#include "game/minigames/deadlysea/Player.h"
#include "game/scenes/DuveroVevScene.h"
#include "game/scenes/GameScenes.h"

namespace sea_test {

using game::GameplayState;

SeaScene::SeaScene(bool autoplay, uint64_t seed) {
    // Switched to memory before the scene loads, so stored preferences play no part in a test.
    eng::Prefs::UseMemory();
    world_ = std::make_unique<eng::test::TestWorld>(1.0 / 60.0, seed);
    game::SetAutoplay(autoplay);
    game::RegisterGameScenes();
    world_->LoadScene(game::DuveroVevScene::kBuildIndex);
    // Autoplay is on only while the scene loads, so the setting does not carry over to the next
    // one.
    game::SetAutoplay(false);
    const char* names[] = {"Player", "AI 1", "AI 2", "AI 3"};
    for (int i = 0; i < 4; ++i) {
        contestants[size_t(i)] = eng::GameObject::Find(names[i]);
        if (contestants[size_t(i)]) players[size_t(i)] = contestants[size_t(i)]->GetComponent<game::Player>();
    }
    if (auto* go = eng::GameObject::Find("DeadlySeaController")) sea = go->GetComponent<game::DeadlySeaController>();
    if (auto* go = eng::GameObject::Find("PufferFish")) fish = go->GetComponent<game::FishController>();
    round = game::MiniGameCommonController::instance.get();
}

SeaScene::~SeaScene() = default;

bool SeaScene::StartPlay() {
    return world_->StepUntil([this] { return round && round->state == GameplayState::GameplayInProgress; }, 60 * 15);
}

bool SeaScene::PlayOut(double maxSeconds) {
    return world_->StepUntil([this] { return round && round->state == GameplayState::GameOver; },
                             static_cast<int>(maxSeconds * 60.0));
}

// Null when the contestant, its root bone or the body on it is missing.
eng::Rigidbody* SeaScene::RootBody(int i) const {
    auto* p = players[size_t(i)];
    return p && p->GetFbxRoot() ? p->GetFbxRoot()->gameObject().GetComponent<eng::Rigidbody>() : nullptr;
}

}  // namespace sea_test
