// Screenshots of the outfits shop: every tab on each of its three rarity pages, the roulette of an
// unlock mid-spin and landed, the watch-video cooldown, a purchase refused for want of cash, the
// three popups that lead to the shop, and a tournament's player wearing what the shop sold.
#include <string>

#include "engine/app/ShotContext.h"
#include "engine/app/ShotRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "game/profile/SavingManager.h"
#include "game/profile/WallClock.h"
#include "game/scenes/GameScenes.h"
#include "game/core/MiniGameCommonController.h"
#include "game/shop/OutfitsMenu.h"
#include "game/ui/MenuManager.h"
#include "tools/scenes/ShopScene.h"

namespace game {
namespace {

OutfitsMenu* Open(eng::ShotContext& shot, int32_t cash = 1340, int32_t diamonds = 25) {
    ShopScene::ReturningPlayer(cash, diamonds);
    // A player some way into the game: a few outfits of each tab owned already.
    SavingManager::UnlockOutfit(TabType::head, 2);
    SavingManager::UnlockOutfit(TabType::head, 7);
    SavingManager::UnlockOutfit(TabType::head, 13);
    SavingManager::UnlockOutfit(TabType::body, 4);
    SavingManager::UnlockOutfit(TabType::body, 9);
    SavingManager::UnlockOutfit(TabType::legs, 1);
    SavingManager::UnlockOutfit(TabType::legs, 14);
    SavingManager::CurrentOutfit("2-4-1");
    SavingManager::IsCharacterSelectionOpened(true);
    if (!ShopScene::StartToMainMenu([&shot](const std::function<bool()>& done, int frames) {
            for (int i = 0; i < frames; ++i) {
                if (done()) return true;
                shot.Step();
            }
            return done();
        }))
        return nullptr;
    return ShopScene::OpenShop([&shot](double s) { shot.StepSeconds(s); });
}

void Page(eng::ShotContext& shot, const char* tab, int page) {
    OutfitsMenu* shop = Open(shot);
    if (!shop) return;
    ShopScene::PressTab(tab);
    shot.StepSeconds(0.4);
    for (int i = 0; i < page; ++i) {
        if (eng::Button* next = ShopScene::ButtonNamed("NextPageButton")) next->Press();
        shot.StepSeconds(0.5);
    }
}

void Popup(eng::ShotContext& shot, MenuType type) {
    ShopScene::ReturningPlayer(1340, 25);
    ShopScene::StartToMainMenu([&shot](const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) shot.Step();
        return done();
    });
    if (MenuManager* menus = MenuManager::instance.get()) menus->AddNewMenu(type);
    shot.StepSeconds(0.8);
}

}  // namespace
}  // namespace game

PG_SHOT("shop-head-common", [](eng::ShotContext& shot) { game::Page(shot, "Head", 0); });
PG_SHOT("shop-head-rare", [](eng::ShotContext& shot) { game::Page(shot, "Head", 1); });
PG_SHOT("shop-head-epic", [](eng::ShotContext& shot) { game::Page(shot, "Head", 2); });
PG_SHOT("shop-body-common", [](eng::ShotContext& shot) { game::Page(shot, "Body", 0); });
PG_SHOT("shop-body-rare", [](eng::ShotContext& shot) { game::Page(shot, "Body", 1); });
PG_SHOT("shop-body-epic", [](eng::ShotContext& shot) { game::Page(shot, "Body", 2); });
PG_SHOT("shop-legs-common", [](eng::ShotContext& shot) { game::Page(shot, "Legs", 0); });
PG_SHOT("shop-legs-rare", [](eng::ShotContext& shot) { game::Page(shot, "Legs", 1); });
PG_SHOT("shop-legs-epic", [](eng::ShotContext& shot) { game::Page(shot, "Legs", 2); });

PG_SHOT("shop-roulette-spin", [](eng::ShotContext& shot) {
    game::OutfitsMenu* shop = game::Open(shot);
    if (!shop) return;
    if (eng::Button* unlock = game::ShopScene::ButtonNamed("UnlockRandomButton")) unlock->Press();
    shot.StepSeconds(0.5);
});

PG_SHOT("shop-roulette-landed", [](eng::ShotContext& shot) {
    game::OutfitsMenu* shop = game::Open(shot);
    if (!shop) return;
    if (eng::Button* unlock = game::ShopScene::ButtonNamed("UnlockRandomButton")) unlock->Press();
    for (int i = 0; i < 60 * 3 && shop->revealing >= 0; ++i) shot.Step();
    shot.StepSeconds(0.35);
});

PG_SHOT("shop-cooldown", [](eng::ShotContext& shot) {
    game::ShopScene::ReturningPlayer(1340, 25);
    // The head tab's video was watched 6 minutes 18 seconds ago (on a clock that stands still, so
    // the capture shows the same time however long it takes to draw).
    const game::LocalTime now = game::WallClock::Make(2026, 3, 9, 12, 0, 0);
    game::WallClock::SetSource([now] { return now; });
    game::SavingManager::SetCooldownTime(now + std::chrono::seconds(23 * 60 + 42), game::TabType::head);
    game::SavingManager::IsCharacterSelectionOpened(true);
    game::ShopScene::StartToMainMenu([&shot](const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) shot.Step();
        return done();
    });
    game::ShopScene::OpenShop([&shot](double s) { shot.StepSeconds(s); });
    shot.Capture();
    game::WallClock::SetSource({});
});

PG_SHOT("shop-not-enough-cash", [](eng::ShotContext& shot) {
    game::OutfitsMenu* shop = game::Open(shot, 120, 3);
    if (!shop) return;
    if (eng::Button* unlock = game::ShopScene::ButtonNamed("UnlockRandomButton")) unlock->Press();
    shot.StepSeconds(0.8);
});

PG_SHOT("shop-popup-new-outfits", [](eng::ShotContext& shot) { game::Popup(shot, game::MenuType::NewOutfitPopup); });
PG_SHOT("shop-popup-super-rare", [](eng::ShotContext& shot) { game::Popup(shot, game::MenuType::SuperRarePopup); });
PG_SHOT("shop-popup-legendary", [](eng::ShotContext& shot) { game::Popup(shot, game::MenuType::LegendryPopup); });

// The road the autopilot takes: an outfit bought in the shop, worn, and the next tournament's
// player in it at the round's count-down.
PG_SHOT("shop-worn-next-tournament", [](eng::ShotContext& shot) {
    game::OutfitsMenu* shop = game::Open(shot, 1500, 10);
    if (!shop) return;
    if (eng::Button* next = game::ShopScene::ButtonNamed("NextPageButton")) next->Press();  // a rare hat
    shot.StepSeconds(0.5);
    if (eng::Button* unlock = game::ShopScene::ButtonNamed("UnlockRandomButton")) unlock->Press();
    for (int i = 0; i < 60 * 3 && shop->isPurchasing; ++i) shot.Step();
    if (game::MenuManager* menus = game::MenuManager::instance.get()) menus->HideCurrentMenu();
    shot.StepSeconds(1.2);
    if (eng::Button* play = game::ShopScene::ButtonNamed("PlayButton")) play->Press();
    for (int i = 0; i < 60 * 6; ++i) {
        shot.Step();
        const auto& round = game::MiniGameCommonController::instance;
        if (round && round->GetGameplayState() == game::GameplayState::InitialCountDown) break;
    }
    shot.StepSeconds(2.6);
});
