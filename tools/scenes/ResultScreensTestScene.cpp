/*
 * Adds the screens that end a round to the round test scene: the base scene is built first, then
 * its controller is looked up by name and passed with its HUD to ResultScreensScene::BuildScreens.
 */
#include "tools/scenes/ResultScreensTestScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/ResultScreensScene.h"

namespace game {

void ResultScreensTestScene::Build(const RoundTestSceneConfig& config) {
    RoundTestScene::Build(config);
    eng::GameObject* controllerObject = eng::GameObject::Find("MiniGameCommonController");
    auto* controller = controllerObject ? controllerObject->GetComponent<MiniGameCommonController>() : nullptr;
    if (!controller || !controller->commonUIController) return;
    // Must match the count RoundTestScene::Build used for its contestants: 4 for these two
    // mini-games, 2 otherwise.
    const int n = (config.minigameType == MiniGame::DuveroVev || config.minigameType == MiniGame::DudurEdeZadir) ? 4 : 2;
    ResultScreensScene::BuildScreens(*controller, *controller->commonUIController, n);
}

void ResultScreensTestScene::Register(const RoundTestSceneConfig& config) {
    // `config` is copied into the lambda, which runs at a later load.
    eng::SceneManager::Register(kBuildIndex, kSceneName, [config](eng::Scene&) { Build(config); });
    eng::SceneManager::Register(1, MiniGameCommonController::kMainMenuScene,
                                [](eng::Scene&) { eng::GameObject::Create("Menu"); });
}

}  // namespace game
