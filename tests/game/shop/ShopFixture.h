#pragma once
// A headless world at the main menu of a returning player, with the shop one button away.
#include <chrono>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "game/profile/SavingManager.h"
#include "game/profile/WallClock.h"
#include "game/shop/OutfitsMenu.h"
#include "game/ui/MenuManager.h"
#include "tools/scenes/ShopScene.h"
#include "tools/scenes/TestWorld.h"

namespace game::test {

// A fixed wall clock the tests move by hand.
struct FixedClock {
    LocalTime now = WallClock::Make(2026, 3, 9, 12, 0, 0);
    FixedClock() {
        WallClock::SetSource([this] { return now; });
    }
    ~FixedClock() { WallClock::SetSource({}); }
};

struct ShopWorld {
    eng::test::TestWorld world;
    OutfitsMenu* shop = nullptr;

    // `profile` runs on the store before the game starts; `freshStore` false keeps the last store
    // (a restart of the game).
    explicit ShopWorld(int32_t cash, int32_t diamonds, const std::function<void()>& profile = {}, bool freshStore = true,
                       uint64_t seed = 3)
        : world(1.0 / 60.0, seed) {
        if (freshStore) ShopScene::ReturningPlayer(cash, diamonds);
        if (profile) profile();
        started = ShopScene::StartToMainMenu(
            [this](const std::function<bool()>& done, int frames) { return world.StepUntil(done, frames); });
    }
    bool started = false;

    OutfitsMenu* Open() {
        shop = ShopScene::OpenShop([this](double s) { world.StepSeconds(s); });
        return shop;
    }
    MenuType Current() const { return MenuManager::instance ? MenuManager::instance->CurrentType() : MenuType::MainMenuScreen; }
    bool Press(const std::string& button) {
        eng::Button* b = ShopScene::ButtonNamed(button);
        if (!b) return false;
        b->Press();
        return true;
    }
    // Presses unlock random and waits for the reveal and the settle after it.
    void UnlockAndWait() {
        Press("UnlockRandomButton");
        world.StepUntil([this] { return shop && !shop->isPurchasing; }, 60 * 6);
    }
};

}  // namespace game::test
