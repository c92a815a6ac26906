// Screenshots of the main menu's small popups: the settings with both toggles on and with both
// switched off, the rate-us prompt, the quit prompt, and the leaderboards' no-internet and
// sign-in error popups.
#include <string>

#include "engine/app/ShotContext.h"
#include "engine/app/ShotRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PrefStore.h"
#include "game/online/VariousStateMeta.h"
#include "game/profile/SavingManager.h"
#include "game/scenes/FrontEndScenes.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/MenuManager.h"
#include "game/ui/SettingsPopupMenu.h"

namespace game {
namespace {

// The main menu of a returning player, settled, with `type` opened over it.
MenuManager& MainMenuWithPopup(eng::ShotContext& shot, MenuType type) {
    eng::Prefs::UseMemory();
    SavingManager::IsFirstLaunch(true);
    SavingManager::Name("Kira");
    SavingManager::Rank(4);
    SavingManager::Xp(80);
    SavingManager::Currency(1340);
    SavingManager::Diamonds(25);
    eng::Prefs::SetInt(SavingManager::Key::AdsPersonalizationResponded, 1);
    RegisterGameScenes();
    shot.engine().scenes().LoadNow(MainMenuScene::kBuildIndex, eng::LoadSceneMode::Single);
    shot.StepSeconds(2.2);
    MenuManager& menus = *MenuManager::instance;
    if (type == MenuType::QuitGameMenu)
        menus.HideCurrentMenu();  // the back key on the main menu
    else
        menus.AddNewMenu(type);
    shot.StepSeconds(1.0);
    return menus;
}

}  // namespace
}  // namespace game

PG_SHOT("popup-settings",
        [](eng::ShotContext& shot) { game::MainMenuWithPopup(shot, game::MenuType::SettingsScreen); });

PG_SHOT("popup-settings-off", [](eng::ShotContext& shot) {
    game::MenuManager& menus = game::MainMenuWithPopup(shot, game::MenuType::SettingsScreen);
    auto* settings = dynamic_cast<game::SettingsPopupMenu*>(menus.MenuOf(game::MenuType::SettingsScreen));
    if (!settings) return;
    settings->Mute();
    settings->Vibrate();
    shot.StepSeconds(0.6);
});

PG_SHOT("popup-rate-us",
        [](eng::ShotContext& shot) { game::MainMenuWithPopup(shot, game::MenuType::RateusPopup); });

PG_SHOT("popup-quit",
        [](eng::ShotContext& shot) { game::MainMenuWithPopup(shot, game::MenuType::QuitGameMenu); });

PG_SHOT("popup-no-internet",
        [](eng::ShotContext& shot) { game::MainMenuWithPopup(shot, game::MenuType::NoInternetPopup); });

PG_SHOT("popup-error", [](eng::ShotContext& shot) {
    game::VariousStateMeta::state = game::LeaderboardReturnState::unauthenticated;
    game::MainMenuWithPopup(shot, game::MenuType::VariousStatesPopup);
});
