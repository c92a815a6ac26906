// The wallet of the real main-menu scene: a refused spend opens the not-enough-currency popup for
// the right currency (OKAY closes it), and a collection's bursts fly into the header's chips.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/core/WalletBurst.h"
#include "game/profile/CurrencyManager.h"
#include "game/profile/CurrencyStatusMenu.h"
#include "game/profile/SavingManager.h"
#include "game/scenes/FrontEndScenes.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuManager.h"
#include "tools/scenes/TestWorld.h"

namespace game {
namespace {

// The world is a member, so each test gets its own and it outlives the test body. The balances of
// 100 and 3 are saved before the scene loads, so the wallet starts from known amounts. When an
// assertion in SetUp fails, the test body is not run.
class MainSceneWallet : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Prefs::UseMemory();
        SavingManager::IsFirstLaunch(true);
        SavingManager::Currency(100);
        SavingManager::Diamonds(3);
        RegisterGameScenes();
        ASSERT_TRUE(world.LoadScene(MainMenuScene::kSceneName));
        ASSERT_TRUE(world.StepUntil([] { return menus() && menus()->CurrentType() == MenuType::MainMenuScreen; }, 600));
        world.StepSeconds(1.0);
        ASSERT_NE(wallet(), nullptr);
    }
    // Static, so that the captureless lambda in SetUp can call it.
    static MenuManager* menus() { return MenuManager::instance.get(); }
    static CurrencyManager* wallet() { return menus() ? menus()->GetCurrencyManager() : nullptr; }
    eng::test::TestWorld world;
};

TEST_F(MainSceneWallet, ARefusedSpendOpensTheNotEnoughPopupForItsCurrency) {
    struct Case {
        bool cash;
        const char* header;
    };
    // Both amounts are far above the balance, 5000 against 100 and 50 against 3. Each round must
    // end on the main screen again, because the next one opens its popup from there.
    for (const Case c : {Case{true, "NOT ENOUGH CASH"}, Case{false, "NOT ENOUGH DIAMONDS"}}) {
        SCOPED_TRACE(c.header);
        const bool spent = c.cash ? wallet()->DecreaseCurrencyValue(5000) : wallet()->DecreaseDiamondsValue(50);
        EXPECT_FALSE(spent);
        world.StepSeconds(0.6);
        ASSERT_EQ(menus()->CurrentType(), MenuType::NotEnoughCurrency);
        auto* popup = dynamic_cast<CurrencyStatusMenu*>(menus()->MenuOf(MenuType::NotEnoughCurrency));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->headerText->text, c.header);
        // Compared with the popup's own two sprites, so a popup still showing the other currency's
        // picture fails.
        EXPECT_EQ(popup->currencyImage->sprite, c.cash ? popup->cashSprite : popup->diamondsSprite);
        eng::GameObject* okay = eng::GameObject::Find("OkayButton");
        ASSERT_TRUE(okay && okay->GetComponent<eng::Button>());
        // The handler is invoked directly, so this covers what OKAY does and not how a pointer
        // reaches it.
        okay->GetComponent<eng::Button>()->onClick.Invoke();
        world.StepSeconds(0.6);
        EXPECT_EQ(menus()->CurrentType(), MenuType::MainMenuScreen);
    }
    // A refused spend takes nothing, not even the part that could be paid.
    EXPECT_EQ(SavingManager::Currency(), 100);
    EXPECT_EQ(SavingManager::Diamonds(), 3);
}

TEST_F(MainSceneWallet, ACollectionsBurstsFlyIntoTheHeadersChips) {
    CurrencyManager& w = *wallet();
    ASSERT_TRUE(w.splashCash && w.splashDiamonds);
    // Both balances are raised before the splash is started, and both bursts must be in flight two
    // steps later.
    w.IncreaseCurrencyValue(250);
    w.IncreaseDiamondsValue(5);
    w.SplashCurrency(true);
    world.Step(2);
    for (const char* name : {"CashBurst", "DiamondBurst"}) {
        eng::GameObject* burst = eng::GameObject::Find(name);
        ASSERT_TRUE(burst && burst->GetComponent<WalletBurst>()) << name;
        EXPECT_TRUE(burst->GetComponent<WalletBurst>()->isFlying()) << name;
    }
    ASSERT_TRUE(world.StepUntil([&] { return w.CashRewardAnimCompleted(); }, 600));
    // The reward may report completion only once the cash burst has landed.
    EXPECT_FALSE(eng::GameObject::Find("CashBurst")->GetComponent<WalletBurst>()->isFlying());
    // The header must have caught up with the balance: 100 from SetUp plus 250 is 350.
    EXPECT_EQ(w.currencyText->text, "350");
}

}  // namespace
}  // namespace game
