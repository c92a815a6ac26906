// The wallet: starting balances, additions and spends with their counting animation, the stored
// balance as the truth, refused spends, the burst wait and the skip.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/profile/CashAnim.h"
#include "game/profile/CurrencyManager.h"
#include "game/profile/CurrencyMeta.h"
#include "game/profile/SavingManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "platform/analytics/RecordingAnalytics.h"
#include "tests/game/profile/FakeMenuHost.h"
#include "tools/scenes/TestWorld.h"

namespace game {
namespace {

// Lets a test look separately at the stored balance, the shown balance, the logged events and the
// menu calls. Balances that a test wants to find in the profile have to be stored before
// MakeWallet, because the wallet takes them over when it starts.
class WalletTest : public ::testing::Test {
protected:
    // The members declared at the end of the class are built before this body runs, so the world
    // already exists when the object is created. Both analytics fields get the same recorder.
    WalletTest() {
        eng::Prefs::UseMemory();
        auto& analyticsManager = eng::GameObject::Create("AnalyticsManager").AddComponent<AnalyticsManager>();
        analyticsManager.engineAnalytics = analytics;
        analyticsManager.analyticsService = analytics;
    }

    // A wallet with its labels, started in its scene.
    CurrencyManager& MakeWallet() {
        // The header stays inactive while the fields are filled in. Activating it and stepping one
        // frame then starts the wallet with its labels and starting balances in place.
        eng::GameObject& header = eng::GameObject::CreateInactive("Header");
        CurrencyManager& w = header.AddComponent<CurrencyManager>();
        w.initialCurrency = 300;
        w.initialDiamonds = 12;
        w.currencyText = &eng::GameObject::Create("Cash", &header.transform()).AddComponent<eng::Label>();
        w.diamondsText = &eng::GameObject::Create("Diamonds", &header.transform()).AddComponent<eng::Label>();
        w.currencyAdditionText = &eng::GameObject::Create("CashAdd", &header.transform()).AddComponent<eng::Label>();
        w.diamondsAdditionText = &eng::GameObject::Create("DiamondsAdd", &header.transform()).AddComponent<eng::Label>();
        w.animationSkipButton = &eng::GameObject::CreateInactive("Skip", &header.transform());
        header.SetActive(true);
        world.Step(1);
        return w;
    }
    int CountOf(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics->engineEvents()) n += e.name == name;
        return n;
    }
    // Returns null when no such event was logged, so a caller has to check before dereferencing.
    // With several matches the last one wins.
    const platform::AnalyticsEventData* LastData(const std::string& name) const {
        const platform::AnalyticsEventData* found = nullptr;
        for (const auto& e : analytics->engineEvents())
            if (e.name == name) found = &e.data;
        return found;
    }

    FakeMenuHost menus;
    std::shared_ptr<platform::RecordingAnalytics> analytics = std::make_shared<platform::RecordingAnalytics>();
    // Declared last and therefore destroyed first, while the menu host and the recorder still
    // exist.
    eng::test::TestWorld world;
};

TEST_F(WalletTest, ANewProfileStartsWithTheConfiguredBalancesWrittenToTheStore) {
    CurrencyManager& w = MakeWallet();
    EXPECT_EQ(SavingManager::Currency(), 300);
    EXPECT_EQ(SavingManager::Diamonds(), 12);
    EXPECT_EQ(w.currencyText->text, "300");
    EXPECT_EQ(w.diamondsText->text, "12");
}

TEST_F(WalletTest, AStoredProfileKeepsItsBalances) {
    SavingManager::Currency(4100);
    SavingManager::Diamonds(7);
    CurrencyManager& w = MakeWallet();
    EXPECT_EQ(w.currentCurrency, 4100);
    EXPECT_EQ(w.currentDiamonds, 7);
}

TEST_F(WalletTest, InMarketingModeEveryWalletStartResetsTheBalances) {
    // The mode has to be on before a wallet starts, because the balances are reset at that moment.
    eng::GameObject& adsObject = eng::GameObject::CreateInactive("AdsManager");
    adsObject.AddComponent<AdsManager>().isMarketing = true;
    adsObject.SetActive(true);
    SavingManager::Currency(12);
    CurrencyManager& first = MakeWallet();
    EXPECT_EQ(first.currentCurrency, 90000);
    // The spend takes the balance away from 90000, so the second wallet can show 90000 only if its
    // own start resets it again.
    ASSERT_TRUE(first.DecreaseCurrencyValue(500));
    CurrencyManager& second = MakeWallet();
    EXPECT_EQ(second.currentCurrency, 90000);
    EXPECT_EQ(SavingManager::Diamonds(), 10000);
}

TEST_F(WalletTest, AnAdditionIsStoredAtOnceAndTheShownCashCountsUpOverOneSecond) {
    CurrencyManager& w = MakeWallet();
    w.IncreaseCurrencyValue(200);
    EXPECT_EQ(SavingManager::Currency(), 500);
    EXPECT_EQ(w.currencyAdditionText->text, "+200");
    // Halfway through the count the shown cash is only required to lie strictly between 300 and
    // 500, so the test does not depend on the exact curve. The store already held 500 before the
    // first step.
    world.StepSeconds(0.5);
    EXPECT_GT(w.currentCurrency, 300);
    EXPECT_LT(w.currentCurrency, 500);
    // Makes 1.05 seconds in all, just past the one-second count, to leave room for frame rounding.
    world.StepSeconds(0.55);
    EXPECT_EQ(w.currentCurrency, 500);
    EXPECT_EQ(w.currencyText->text, "500");
    EXPECT_EQ(w.currencyAdditionText->transform().localPosition(), glm::vec3(0, CurrencyManager::kAdditionEndY, 0));
    ASSERT_NE(LastData("CashCollected"), nullptr);
    EXPECT_EQ(*LastData("CashCollected")->Find("CashCollected"), platform::AnalyticsValue(200));
}

TEST_F(WalletTest, AddingZeroDiamondsStillLogsAndShowsPlusZeroThenRaisesTheDiamondFlag) {
    CurrencyManager& w = MakeWallet();
    w.IncreaseDiamondsValue(0);
    EXPECT_EQ(CountOf("DiamondsCollected"), 1);
    EXPECT_EQ(w.diamondsAdditionText->text, "+0");
    // The flag is still down at 0.65 seconds and up at 0.8. A zero amount goes through the same
    // sequence, so code that waits for the flag gets it in that case too.
    world.StepSeconds(0.25 + 0.4);
    EXPECT_FALSE(w.diamondRewardAnimCompleted);
    world.StepSeconds(0.15);
    EXPECT_TRUE(w.diamondRewardAnimCompleted);
}

TEST_F(WalletTest, TwoAdditionsInTheSameFrameEndWithBothStored) {
    CurrencyManager& w = MakeWallet();
    w.IncreaseCurrencyValue(100);
    // The second addition builds on the stored 400, not on the shown 300. Starting from the shown
    // cash would store 350 and lose the first addition.
    w.IncreaseCurrencyValue(50);
    EXPECT_EQ(SavingManager::Currency(), 450);
    world.StepSeconds(1.1);
    EXPECT_EQ(w.currentCurrency, 450);
    EXPECT_EQ(w.currencyText->text, "450");
}

// The two balances after the attempt are expected both in the store and on the wallet once the
// count has ended. The currency that is not spent is listed too, so taking from the wrong one is
// caught.
struct SpendCase {
    const char* name;
    bool cash;
    int32_t amount;
    bool spent;
    int32_t cashAfter;
    int32_t diamondsAfter;
};

class WalletSpendTest : public WalletTest, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(WalletSpendTest, SpendsWhenTheBalanceCoversItAndRefusesWithThePopupOtherwise) {
    const SpendCase& c = GetParam();
    CurrencyManager& w = MakeWallet();  // 300 cash, 12 diamonds
    // Set to the opposite of the currency being spent, so the check after a refusal passes only if
    // the refusal itself set it.
    CurrencyMeta::isCash = !c.cash;
    const bool spent = c.cash ? w.DecreaseCurrencyValue(c.amount) : w.DecreaseDiamondsValue(c.amount);
    EXPECT_EQ(spent, c.spent);
    world.StepSeconds(1.1);
    EXPECT_EQ(SavingManager::Currency(), c.cashAfter);
    EXPECT_EQ(SavingManager::Diamonds(), c.diamondsAfter);
    EXPECT_EQ(w.currentCurrency, c.cashAfter);
    EXPECT_EQ(w.currentDiamonds, c.diamondsAfter);
    EXPECT_EQ(CountOf(c.cash ? "CashSpent" : "DiamondsSpent"), 1);  // logged for every attempt
    if (c.spent) {
        EXPECT_TRUE(menus.calls.empty());
    } else {
        EXPECT_EQ(CurrencyMeta::isCash, c.cash);
        EXPECT_EQ(menus.calls, std::vector<std::string>{"AddNewMenu(15)"});
    }
}

// The rows sit on the limit: 300 out of 300 is spent down to 0, while 301 is refused and changes
// nothing. Diamonds do the same at 12 and 13.
INSTANTIATE_TEST_SUITE_P(Cases, WalletSpendTest,
                         ::testing::Values(SpendCase{"CashExactly", true, 300, true, 0, 12},
                                           SpendCase{"CashPart", true, 150, true, 150, 12},
                                           SpendCase{"CashShort", true, 301, false, 300, 12},
                                           SpendCase{"DiamondsExactly", false, 12, true, 300, 0},
                                           SpendCase{"DiamondsShort", false, 13, false, 300, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalletTest, ASpendLabelShowsTheMinusSignOnly) {
    CurrencyManager& w = MakeWallet();
    ASSERT_TRUE(w.DecreaseCurrencyValue(150));
    EXPECT_EQ(w.currencyAdditionText->text, "-150");
}

TEST_F(WalletTest, ASecondSpendDuringTheCountCannotTakeTheBalanceBelowZero) {
    CurrencyManager& w = MakeWallet();  // 300
    ASSERT_TRUE(w.DecreaseCurrencyValue(200));
    // The store now holds 100 while the shown cash is still counting down from 300. Deciding by
    // the shown value would let another 200 through and end at -100, so the check has to use the
    // stored balance.
    world.StepSeconds(0.2);  // the shown cash still reads more than 200
    EXPECT_GT(w.currentCurrency, 200);
    EXPECT_FALSE(w.DecreaseCurrencyValue(200));
    world.StepSeconds(1.0);
    EXPECT_EQ(SavingManager::Currency(), 100);
    EXPECT_EQ(w.currentCurrency, 100);
}

TEST_F(WalletTest, TheChangeLabelIsNotPutBackSoASecondChangeStartsAtTheEnd) {
    CurrencyManager& w = MakeWallet();
    w.currencyAdditionText->transform().SetLocalPosition(glm::vec3(40, -60, 0));
    w.IncreaseCurrencyValue(10);
    world.StepSeconds(1.1);
    w.IncreaseCurrencyValue(10);
    // The first change moved the label from (40, -60) to its end position and left it there. The
    // second one therefore starts where it ends, and the label is at the end position even halfway
    // through.
    world.StepSeconds(0.5);
    EXPECT_EQ(w.currencyAdditionText->transform().localPosition(), glm::vec3(0, CurrencyManager::kAdditionEndY, 0));
}

TEST_F(WalletTest, TheCashFlagComesOneSecondAfterTheBurstAndSkippingReportsItAtOnce) {
    CurrencyManager& w = MakeWallet();
    auto& burst = eng::GameObject::Create("Burst").AddComponent<eng::ParticleSystem>();
    // Keeps the burst from starting by itself, so its time runs from SplashCurrency.
    burst.playOnAwake = false;
    burst.duration = 0.5f;
    w.splashCash = &burst;
    w.EnableSkipper();
    EXPECT_TRUE(w.animationSkipButton->activeSelf());
    w.SplashCurrency(false);
    // A burst of 0.5 seconds plus the wait of 1 second puts the flag at 1.5 seconds: still down at
    // 1.4, up at 1.55.
    world.StepSeconds(1.4);
    EXPECT_FALSE(w.CashRewardAnimCompleted());
    world.StepSeconds(0.15);
    EXPECT_TRUE(w.CashRewardAnimCompleted());

    // Lowered by hand so that the skip has to raise it again. No time is stepped before the check,
    // so it must happen within the call.
    w.cashRewardAnimCompleted = false;
    w.EnableSkipper();
    w.SkipAnimation();
    EXPECT_TRUE(w.CashRewardAnimCompleted());
    EXPECT_FALSE(w.animationSkipButton->activeSelf());
    // The list covers the whole test, so it also shows that the burst in the first half called no
    // menu. The order counts: the current menu is closed before the popup is asked for.
    EXPECT_EQ(menus.calls, (std::vector<std::string>{"DisableCurrentMenu", "CallRateusPopup"}));
}

// A payment is stored when it is decided; the count only shows it. A hidden wallet runs no count,
// yet loses nothing, and the screens waiting on its burst are not left waiting.
TEST_F(WalletTest, AnInactiveWalletStoresEveryChangeAndShowsTheStoredBalanceWhenShownAgain) {
    CurrencyManager& w = MakeWallet();
    eng::GameObject& header = w.gameObject();
    header.SetActive(false);
    w.IncreaseCurrencyValue(250);
    w.IncreaseDiamondsValue(4);
    EXPECT_TRUE(w.DecreaseCurrencyValue(100));
    w.SplashCurrency(true);
    // 300 + 250 - 100 = 450 and 12 + 4 = 16, without a single frame stepped since the wallet was
    // hidden.
    EXPECT_EQ(SavingManager::Currency(), 450);
    EXPECT_EQ(SavingManager::Diamonds(), 16);
    EXPECT_TRUE(w.CashRewardAnimCompleted());
    EXPECT_TRUE(w.diamondRewardAnimCompleted);
    EXPECT_EQ(CountOf("CashCollected"), 1);
    header.SetActive(true);
    world.Step(1);
    EXPECT_EQ(w.currencyText->text, "450");
    EXPECT_EQ(w.diamondsText->text, "16");
}

TEST_F(WalletTest, AWalletPaidBeforeItEverStartedAddsToTheStartingBalances) {
    eng::GameObject& header = eng::GameObject::CreateInactive("Header");
    CurrencyManager& w = header.AddComponent<CurrencyManager>();
    w.initialCurrency = 300;
    w.initialDiamonds = 12;
    // The payment has to bring in the starting balances itself: 300 + 250 = 550, and the 12
    // diamonds are stored although only cash was paid. The later start then finds a stored profile
    // and must not set 300 again.
    w.IncreaseCurrencyValue(250);
    EXPECT_EQ(SavingManager::Currency(), 550);
    EXPECT_EQ(SavingManager::Diamonds(), 12);
    header.SetActive(true);
    world.Step(1);
    EXPECT_EQ(w.currentCurrency, 550);
}

TEST_F(WalletTest, AWalletHiddenDuringItsCountShowsTheWholeBalanceWhenShownAgain) {
    CurrencyManager& w = MakeWallet();
    w.IncreaseCurrencyValue(250);
    world.StepSeconds(0.3);
    w.gameObject().SetActive(false);  // ends the count half way
    EXPECT_EQ(SavingManager::Currency(), 550);
    w.gameObject().SetActive(true);
    // No frame is stepped after showing the wallet, so activation itself has to refresh the label
    // from the store.
    EXPECT_EQ(w.currencyText->text, "550");
}

// A balance that was never a number starts over from the starting balance instead of from 0, and
// one at the 32-bit limit stays there instead of wrapping to a negative balance.
TEST_F(WalletTest, WrongStoredBalancesNeverBecomeWrongPlay) {
    // The key is present but holds text. 300 + 47 = 347 is expected, where counting from 0 would
    // give 47 and reading the digits would give 12392.
    eng::Prefs::SetString("Currency", "12345");
    CurrencyManager& w = MakeWallet();
    w.IncreaseCurrencyValue(47);
    EXPECT_EQ(SavingManager::Currency(), 347);

    // The largest signed 32-bit value; adding 145 with wrapping would give -2147483504.
    SavingManager::Currency(2147483647);
    w.IncreaseCurrencyValue(145);
    EXPECT_EQ(SavingManager::Currency(), 2147483647);
    world.StepSeconds(1.1);
    EXPECT_EQ(w.currencyText->text, "2147483647");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(CashAnimTest, ShowsSevenNotesInTurnRisingFadesItsImageAndSwitchesItselfOff) {
    eng::test::TestWorld world;
    eng::GameObject& effect = eng::GameObject::CreateInactive("CashAnim");
    auto& image = effect.AddComponent<eng::UiImage>();
    std::vector<eng::GameObject*> notes;
    for (int i = 0; i < 8; ++i) notes.push_back(&eng::GameObject::Create("Note", &effect.transform()));
    auto& anim = effect.AddComponent<CashAnim>();
    // The checks on the note list and on the first note follow without a step, so both must be
    // ready by the time activation returns.
    effect.SetActive(true);
    EXPECT_EQ(anim.cash.size(), 7u);  // the eighth child is no banknote
    EXPECT_TRUE(notes[0]->activeSelf());
    EXPECT_FALSE(notes[1]->activeSelf());
    world.StepSeconds(0.2);
    EXPECT_GT(notes[0]->transform().localPosition().y, 5.0f);  // 30 units a second upwards
    // At 0.35 seconds the first note has given way to the second, and that change took 0.1 off the
    // image's alpha. The six changes that follow bring it from 0.9 to the 0.3 expected at the end.
    world.StepSeconds(0.15);
    EXPECT_FALSE(notes[0]->activeSelf());
    EXPECT_TRUE(notes[1]->activeSelf());
    EXPECT_NEAR(image.color.a, 0.9f, 1e-5f);
    world.StepSeconds(7 * 0.3);
    EXPECT_FALSE(effect.activeSelf());
    EXPECT_NEAR(image.color.a, 0.3f, 1e-4f);
}

}  // namespace
}  // namespace game
