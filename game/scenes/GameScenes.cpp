/*
 * Binds each scene's build index and name to a small function that runs that scene's static Build
 * and ignores the Scene it is handed. These functions capture nothing, so they depend on no
 * object's lifetime. The autoplay switch lives here too, as one flag for the whole process, and
 * other code reaches it through its setter and getter.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/scenes/DudurEdeZadirScene.h"
#include "game/scenes/DuveroVevScene.h"
#include "game/scenes/FrontEndScenes.h"
#include "game/scenes/RozeriZirodScene.h"
#include "game/scenes/VurizoDorozScene.h"

namespace game {
namespace {
bool autoplay = false;
}  // namespace

void RegisterGameScenes() {
    // The front end at 0-2; each mini-game under its build index (3-6, carousel order). The main
    // menu's carousel plays a mini-game once its scene is registered here.
    eng::SceneManager::Register(StartupScene::kBuildIndex, StartupScene::kSceneName, [](eng::Scene&) { StartupScene::Build(); });
    eng::SceneManager::Register(GameSplashScene::kBuildIndex, GameSplashScene::kSceneName,
                                [](eng::Scene&) { GameSplashScene::Build(); });
    eng::SceneManager::Register(MainMenuScene::kBuildIndex, MainMenuScene::kSceneName, [](eng::Scene&) { MainMenuScene::Build(); });
    eng::SceneManager::Register(RozeriZirodScene::kBuildIndex, RozeriZirodScene::kSceneName,
                                [](eng::Scene&) { RozeriZirodScene::Build(); });
    eng::SceneManager::Register(VurizoDorozScene::kBuildIndex, VurizoDorozScene::kSceneName,
                                [](eng::Scene&) { VurizoDorozScene::Build(); });
    eng::SceneManager::Register(DuveroVevScene::kBuildIndex, DuveroVevScene::kSceneName, [](eng::Scene&) { DuveroVevScene::Build(); });
    eng::SceneManager::Register(DudurEdeZadirScene::kBuildIndex, DudurEdeZadirScene::kSceneName,
                                [](eng::Scene&) { DudurEdeZadirScene::Build(); });
}

// Set this before a scene is built: AddHumanPilot asks for the flag once, when it is called, so a
// later change neither adds nor removes a pilot.
void SetAutoplay(bool on) {
    autoplay = on;
}
bool Autoplay() {
    return autoplay;
}

}  // namespace game
