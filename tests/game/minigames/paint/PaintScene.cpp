/*
 * Builds the painting scene in a test world with a fixed 1/60 second frame and looks up the
 * manager, canvas, bucket and pointers that the tests drive. The constructor finds objects by name
 * and reaches the bucket through the manager and the pointers through the painter, so those stay
 * null if their owner is not found. StartPlay and PlayOut step until the round reaches a state or
 * the frame limit runs out, while Aim and AimAway place a pointer without stepping.
 */
#include "tests/game/minigames/paint/PaintScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/paint/PaintBucket.h"
#include "game/minigames/paint/PaintPointer.h"
#include "game/minigames/paint/PaintTheWorldManager.h"
#include "game/minigames/paint/Painter.h"
#include "game/scenes/DudurEdeZadirScene.h"
#include "game/scenes/GameScenes.h"

namespace paint_test {

using game::GameplayState;

PaintScene::PaintScene(bool autoplay, uint64_t seed) {
    eng::Prefs::UseMemory();
    world_ = std::make_unique<eng::test::TestWorld>(1.0 / 60.0, seed);
    // Has to be set before LoadScene and is cleared right after it, so it affects this scene's
    // loading only.
    game::SetAutoplay(autoplay);
    game::RegisterGameScenes();
    world_->LoadScene(game::DudurEdeZadirScene::kBuildIndex);
    game::SetAutoplay(false);
    const char* names[] = {"Player", "AI 1", "AI 2", "AI 3"};
    for (int i = 0; i < 4; ++i) contestants[size_t(i)] = eng::GameObject::Find(names[i]);
    if (auto* go = eng::GameObject::Find("PaintTheWorldManager"))
        manager = go->GetComponent<game::PaintTheWorldManager>();
    if (auto* go = eng::GameObject::Find("Canvas")) painter = go->GetComponent<game::Painter>();
    if (manager && manager->paintBucket) bucket = manager->paintBucket->GetComponent<game::PaintBucket>();
    if (painter)
        for (int i = 0; i < 4; ++i) pointers[size_t(i)] = painter->players[size_t(i)].get();
    round = game::MiniGameCommonController::instance.get();
}

PaintScene::~PaintScene() = default;

bool PaintScene::StartPlay() {
    return world_->StepUntil([this] { return round && round->state == GameplayState::GameplayInProgress; },
                             60 * 15);
}

bool PaintScene::PlayOut(double maxSeconds) {
    return world_->StepUntil([this] { return round && round->state == GameplayState::GameOver; },
                             static_cast<int>(maxSeconds * 60.0));
}

void PaintScene::Aim(int i, float u, float v) {
    eng::Transform* p = pointers[size_t(i)];
    // Without its target cleared the pointer would go back to following its body and lose the aim.
    if (auto* follow = p->gameObject().GetComponent<game::PaintPointer>()) follow->target = nullptr;
    eng::Transform& canvas = painter->transform();
    const glm::vec3 c = canvas.position(), s = canvas.lossyScale();
    // The canvas centre is (0.5, 0.5) and its world scale serves as its size: on a 10 by 10
    // canvas, (0.3, 0.6) lies 2 left of the centre and 1 above it.
    p->SetPosition({c.x + (u - 0.5f) * s.x, c.y + (v - 0.5f) * s.y, c.z - 4.0f});
    p->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void PaintScene::AimAway(int i) {
    eng::Transform* p = pointers[size_t(i)];
    if (auto* follow = p->gameObject().GetComponent<game::PaintPointer>()) follow->target = nullptr;
    // The pointer keeps its position and only turns half round about the y axis.
    p->SetEulerAngles({0.0f, 180.0f, 0.0f});
}

}  // namespace paint_test
