/*
 * Takes a returning player from a prepared profile to the open outfits shop through the game's own
 * menus. The profile is written first, then the start scene is played to the main menu, whose
 * button opens the shop; the tabs are pressed last. Menus and buttons are looked up afresh at each
 * call, and the caller supplies the stepping.
 */
#include "tools/scenes/ShopScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "game/profile/SavingManager.h"
#include "game/scenes/FrontEndScenes.h"
#include "game/scenes/GameScenes.h"
#include "game/shop/OutfitsMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuManager.h"

namespace game {

void ShopScene::ReturningPlayer(int32_t cash, int32_t diamonds, const std::string& name) {
    // Comes before the profile writes so that they land in the memory store and not in the saved
    // preferences.
    eng::Prefs::UseMemory();
    SavingManager::IsFirstLaunch(true);
    SavingManager::Name(name);
    eng::Prefs::SetInt(SavingManager::Key::AdsPersonalizationResponded, 1);
    for (TabType tab : {TabType::head, TabType::body, TabType::legs}) SavingManager::InitializeOutfitsLockedStatus(tab);
    SavingManager::Rank(3);
    SavingManager::Currency(cash);
    SavingManager::Diamonds(diamonds);
}

bool ShopScene::StartToMainMenu(const StepUntil& stepUntil) {
    RegisterGameScenes();
    eng::Engine::Current().scenes().LoadNow(StartupScene::kBuildIndex, eng::LoadSceneMode::Single);
    return stepUntil(
        [] {
            MenuManager* menus = MenuManager::instance.get();
            // Being the current menu is not enough: the transition must also be over and the main
            // menu's restored flag set. The wait allows 20 * 60 = 1200 frames, 20 seconds at 60
            // frames a second.
            if (!menus || menus->InTransit() || menus->CurrentType() != MenuType::MainMenuScreen) return false;
            auto* main = dynamic_cast<MainMenu*>(menus->MenuOf(MenuType::MainMenuScreen));
            return main && main->restored;
        },
        20 * 60);
}

OutfitsMenu* ShopScene::Shop() {
    MenuManager* menus = MenuManager::instance.get();
    return menus ? dynamic_cast<OutfitsMenu*>(menus->MenuOf(MenuType::Outfits)) : nullptr;
}

eng::Button* ShopScene::ButtonNamed(const std::string& name) {
    eng::GameObject* go = eng::GameObject::Find(name);
    eng::Button* button = go && go->activeInHierarchy() ? go->GetComponent<eng::Button>() : nullptr;
    return button && button->interactable ? button : nullptr;
}

OutfitsMenu* ShopScene::OpenShop(const StepSeconds& stepSeconds) {
    eng::Button* outfits = ButtonNamed("OutfitsButton");
    if (!outfits) return nullptr;
    outfits->Press();
    stepSeconds(1.2);
    MenuManager* menus = MenuManager::instance.get();
    // The press only starts the change of menu, so the result is judged after 1.2 seconds; null if
    // another menu is current by then.
    if (!menus || menus->CurrentType() != MenuType::Outfits) return nullptr;
    return Shop();
}

void ShopScene::PressTab(const std::string& tabName) {
    if (eng::Button* tab = ButtonNamed(tabName + "Tab")) tab->Press();
}

}  // namespace game
