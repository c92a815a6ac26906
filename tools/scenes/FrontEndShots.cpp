// Screenshots of the front end: the publisher splash, the game splash, character selection and
// the consent prompt on a first launch, the main menu with each mini-game card in the centre, and
// the level-up screen after a finished tournament.
#include <string>

#include "engine/app/ShotContext.h"
#include "engine/app/ShotRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/GameResult.h"
#include "game/profile/SavingManager.h"
#include "game/scenes/FrontEndScenes.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MiniGameCards.h"

namespace game {
namespace {

// Brings the front end to a chosen moment by writing a profile into in-memory preferences, loading
// a scene by its build index and stepping it until the wanted screen shows. The order matters: the
// memory store comes first, so that the profile values land in it, and the load comes last, so
// that the scene starts with them in place. The scenes differ mainly in which values they leave
// unwritten.
void Load(eng::ShotContext& shot, int buildIndex) {
    RegisterGameScenes();
    shot.engine().scenes().LoadNow(buildIndex, eng::LoadSceneMode::Single);
}

// A profile that has been through its first launch.
void ReturningPlayer() {
    eng::Prefs::UseMemory();
    SavingManager::IsFirstLaunch(true);
    SavingManager::Name("Kira");
    // Marks the consent question as answered, which keeps its prompt from covering the menu.
    eng::Prefs::SetInt(SavingManager::Key::AdsPersonalizationResponded, 1);
}

// `card` is the index of the mini-game to show in the centre, 0 to 3 in the shots below, passed on
// as the last game played.
void MainMenuWith(eng::ShotContext& shot, int card) {
    ReturningPlayer();
    SavingManager::LastPlayedGame(card);
    SavingManager::Rank(3);
    SavingManager::Xp(140);
    SavingManager::Currency(1340);
    SavingManager::Diamonds(25);
    Load(shot, MainMenuScene::kBuildIndex);
    shot.StepSeconds(2.2);
}

}  // namespace
}  // namespace game

PG_SHOT("front-publisher-splash", [](eng::ShotContext& shot) {
    eng::Prefs::UseMemory();
    game::Load(shot, game::StartupScene::kBuildIndex);
    shot.StepSeconds(1.0);
});

PG_SHOT("front-game-splash", [](eng::ShotContext& shot) {
    eng::Prefs::UseMemory();
    game::Load(shot, game::StartupScene::kBuildIndex);
    // Counted from the publisher splash's own length, so the shot still lands on the second splash
    // if that length changes.
    shot.StepSeconds(game::StartupScene::kPublisherSplashSeconds + 0.9);
});

PG_SHOT("front-character-selection", [](eng::ShotContext& shot) {
    eng::Prefs::UseMemory();
    // Only the consent answer is stored; with the first-launch value unwritten, the menu goes to
    // character selection.
    eng::Prefs::SetInt(game::SavingManager::Key::AdsPersonalizationResponded, 1);
    game::Load(shot, game::MainMenuScene::kBuildIndex);
    shot.StepSeconds(1.5);
});

PG_SHOT("front-consent", [](eng::ShotContext& shot) {
    eng::Prefs::UseMemory();
    // Nothing is stored at all, so the consent prompt comes up.
    game::Load(shot, game::MainMenuScene::kBuildIndex);
    shot.StepSeconds(1.5);
});

PG_SHOT("front-main-menu-rozeri-zirod", [](eng::ShotContext& shot) { game::MainMenuWith(shot, 0); });
PG_SHOT("front-main-menu-vurizo-doroz", [](eng::ShotContext& shot) { game::MainMenuWith(shot, 1); });
PG_SHOT("front-main-menu-duvero-vev", [](eng::ShotContext& shot) { game::MainMenuWith(shot, 2); });
PG_SHOT("front-main-menu-dudur-ede-zadir", [](eng::ShotContext& shot) { game::MainMenuWith(shot, 3); });

PG_SHOT("front-level-up", [](eng::ShotContext& shot) {
    game::ReturningPlayer();
    game::SavingManager::Rank(1);
    game::SavingManager::Xp(60);
    game::GameResult::hasCompletedTournament = true;
    game::Load(shot, game::MainMenuScene::kBuildIndex);
    // Waits at most 480 frames for the level-up menu to be current and finished with its
    // transition. If it never comes, the picture is taken anyway.
    for (int i = 0; i < 60 * 8; ++i) {
        shot.Step();
        const auto& menus = game::MenuManager::instance;
        if (menus && menus->CurrentType() == game::MenuType::LevelUp && !menus->InTransit()) break;
    }
    shot.StepSeconds(0.6);
});
