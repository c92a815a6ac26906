#include "game/scenes/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/scenes/RozeriZirodScene.h"

namespace game {
namespace {
bool autoplay = false;
}  // namespace

void RegisterGameScenes() {
    // Add the other scenes here under their build indices (0-2 front end, 4-6 mini-games).
    eng::SceneManager::Register(RozeriZirodScene::kBuildIndex, RozeriZirodScene::kSceneName,
                                [](eng::Scene&) { RozeriZirodScene::Build(); });
}

void SetAutoplay(bool on) {
    autoplay = on;
}
bool Autoplay() {
    return autoplay;
}

}  // namespace game
