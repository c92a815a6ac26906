// Experience and ranks: the strict rank-up threshold, one rank per gain, what is stored when, the
// level-up hand-over, and the level-up screen's collection and skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/profile/CurrencyManager.h"
#include "game/profile/LevelUpMenu.h"
#include "game/profile/LevelUpMeta.h"
#include "game/profile/SavingManager.h"
#include "game/profile/XpManager.h"
#include "tests/game/profile/FakeMenuHost.h"
#include "tools/scenes/TestWorld.h"

namespace game {
namespace {

// After these 1.85 seconds a gain is decided and stored, though the bar may still be filling.
constexpr double kGainSeconds = 1.0 + 0.5 + 0.25 + 0.1;  // label wait, travel, bar wait, margin

class XpTest : public ::testing::Test {
protected:
    XpTest() {
        eng::Prefs::UseMemory();
        // This state is static, so a reward left pending by one test would otherwise still be
        // pending in the next.
        LevelUpMeta::hasValue = false;
    }
    // Rank and XP are stored first because the manager takes them over when it starts. The
    // requirement table is indexed by the rank being left, so its entry 0 belongs to no rank; the
    // reward table has rank 1 at index 0.
    XpManager& MakeXp(int32_t rank, int32_t xp, std::vector<int32_t> requirements) {
        SavingManager::Rank(rank);
        SavingManager::Xp(xp);
        eng::GameObject& header = eng::GameObject::CreateInactive("XpHeader");
        XpManager& m = header.AddComponent<XpManager>();
        m.xpRequirementPerRank = std::move(requirements);
        m.rewardsPerLevel = {{100, 1}, {200, 2}, {300, 3}, {400, 4}, {500, 5}};
        m.xpBar = &eng::GameObject::Create("Bar", &header.transform()).AddComponent<eng::UiImage>();
        m.rankText = &eng::GameObject::Create("Rank", &header.transform()).AddComponent<eng::Label>();
        m.xpAdditionText = &eng::GameObject::Create("Plus", &header.transform()).AddComponent<eng::Label>();
        m.blocker = &eng::GameObject::CreateInactive("Blocker", &header.transform());
        header.SetActive(true);
        world.Step(1);
        menus.xp = &m;
        return m;
    }

    FakeMenuHost menus;
    eng::test::TestWorld world;
};

// The expected fill is the XP left divided by the requirement of the rank held afterwards, so it
// can exceed 1.
struct GainCase {
    const char* name;
    int32_t xp;
    int32_t gain;
    int32_t xpAfter;
    int32_t rankAfter;
    float fillAfter;
};

class XpGainTest : public XpTest, public ::testing::WithParamInterface<GainCase> {};

// Rank 1 needs 100 to leave, rank 2 needs 120.
TEST_P(XpGainTest, RanksUpOnlyPastTheRequirementAndAtMostOncePerGain) {
    const GainCase& c = GetParam();
    XpManager& m = MakeXp(1, c.xp, {0, 100, 120, 150});
    m.AddXP(c.gain);
    world.StepSeconds(kGainSeconds);
    EXPECT_EQ(m.currentXp, c.xpAfter);
    EXPECT_EQ(m.currentRank, c.rankAfter);
    EXPECT_EQ(SavingManager::Xp(), c.xpAfter);
    EXPECT_EQ(SavingManager::Rank(), c.rankAfter);
    world.StepSeconds(0.5);  // the bar ends on its last frame's value, one step short of the end
    // The tolerance is 7 percent of the expected fill but never below 0.07. Without that lower
    // bound a fill of 1/120 would be allowed almost no deviation.
    EXPECT_NEAR(m.xpBar->fillAmount, c.fillAfter, 0.07f * std::max(c.fillAfter, 1.0f));
    EXPECT_EQ(LevelUpMeta::hasValue, c.rankAfter > 1);
    const bool rankedUp = c.rankAfter > 1;
    // Each gain ends in exactly one menu call, and the rank-up decides which. Comparing the whole
    // list also catches a gain that makes both.
    EXPECT_EQ(menus.calls, std::vector<std::string>{rankedUp ? "CheckLevelUp" : "CheckOutfitPopup"});
    EXPECT_FALSE(m.blocker->activeSelf());
}

// The threshold is strict: 100 of 100 only fills the bar, while 101 ranks up and leaves 1. A gain
// of 250 pays 100 and leaves 150, more than the 120 of rank 2, yet the rank stays at 2 and the
// fill is 1.25.
INSTANTIATE_TEST_SUITE_P(Cases, XpGainTest,
                         ::testing::Values(GainCase{"ReachingTheRequirementFillsTheBarOnly", 60, 40, 100, 1, 1.0f},
                                           GainCase{"OnePastTheRequirementRanksUp", 100, 1, 1, 2, 1.0f / 120.0f},
                                           GainCase{"ABigGainRanksUpOnce", 0, 250, 150, 2, 150.0f / 120.0f},
                                           GainCase{"ASmallGain", 10, 20, 30, 1, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(XpTest, XpLeftOverPastTheNextRequirementRanksUpAgainOnTheNextGain) {
    XpManager& m = MakeXp(1, 0, {0, 100, 120, 150});
    m.AddXP(250);
    world.StepSeconds(kGainSeconds);
    // The 150 left over already exceeds 120, but a rank is decided only when XP is added: 150 + 1
    // = 151, minus 120, leaves 31 at rank 3.
    m.AddXP(1);
    world.StepSeconds(kGainSeconds);
    EXPECT_EQ(m.currentRank, 3);
    EXPECT_EQ(m.currentXp, 31);
}

TEST_F(XpTest, TheRankIsStoredAsSoonAsDecidedAndTheXpOnlyAtTheEnd) {
    XpManager& m = MakeXp(1, 90, {0, 100, 120});
    m.AddXP(30);
    // Looks at 1.6 seconds, between the two writes. 90 + 30 = 120 has passed 100, so rank 2 is
    // stored, while the XP entry keeps 90 until the bar wait ends at 1.75 seconds and then becomes
    // 20.
    world.StepSeconds(1.5 + 0.1);  // past the label, inside the bar wait
    EXPECT_EQ(SavingManager::Rank(), 2);
    EXPECT_EQ(SavingManager::Xp(), 90);
    EXPECT_TRUE(m.blocker->activeSelf());
    world.StepSeconds(0.3);
    EXPECT_EQ(SavingManager::Xp(), 20);
}

TEST_F(XpTest, RankingUpFromThreeToFourHandsOverTheRewardOfRankFour) {
    // 140 + 20 = 160 passes the 150 of rank 3. The reward comes from the rank reached, not from
    // the one left.
    XpManager& m = MakeXp(3, 140, {0, 100, 120, 150, 200});
    m.AddXP(20);
    world.StepSeconds(kGainSeconds);
    EXPECT_EQ(m.currentRank, 4);
    EXPECT_TRUE(LevelUpMeta::hasValue);
    EXPECT_EQ(LevelUpMeta::cashReward, 400);  // rewardsPerLevel[3]
    EXPECT_EQ(LevelUpMeta::diamondReward, 4);
    EXPECT_EQ(m.rankText->text, "4");
}

TEST_F(XpTest, RanksPastTheTablesKeepTheirLastEntries) {
    XpManager& m = MakeXp(9, 0, {0, 100, 120});
    // The table's last index is 2, so rank 9 uses that entry, 120, and a gain of 121 leaves 1.
    // Rank 40 likewise gets the fifth and last reward.
    EXPECT_EQ(m.RequirementFor(9), 120);
    EXPECT_EQ(m.RewardFor(40).cashReward, 500);
    m.AddXP(121);
    world.StepSeconds(kGainSeconds);
    EXPECT_EQ(m.currentRank, 10);
    EXPECT_EQ(m.currentXp, 1);
}

// A header that is not shown runs no gain sequence; the gain is decided and stored at once.
TEST_F(XpTest, AHiddenManagerStoresTheGainAndTheRankUpAtOnce) {
    XpManager& m = MakeXp(1, 90, {0, 100, 120});
    // From here on no time is stepped, so each result below must be in place when AddXP returns,
    // including the menu call that normally ends the sequence.
    m.gameObject().SetActive(false);
    m.AddXP(30);
    EXPECT_EQ(SavingManager::Rank(), 2);
    EXPECT_EQ(SavingManager::Xp(), 20);
    EXPECT_TRUE(LevelUpMeta::hasValue);
    EXPECT_EQ(LevelUpMeta::cashReward, 200);
    EXPECT_EQ(menus.calls, std::vector<std::string>{"CheckLevelUp"});
    m.AddXP(5);
    EXPECT_EQ(SavingManager::Xp(), 25);

    // One never shown at all starts from the stored profile (rank 2 with 25): 125 passes 120.
    eng::GameObject& hidden = eng::GameObject::CreateInactive("HiddenHeader");
    XpManager& never = hidden.AddComponent<XpManager>();
    never.xpRequirementPerRank = {0, 100, 120, 150};
    never.AddXP(100);
    EXPECT_EQ(SavingManager::Rank(), 3);
    EXPECT_EQ(SavingManager::Xp(), 5);
}

TEST(XpTables, TheShippedTablesCoverEveryRankAndGrow) {
    const auto requirements = XpManager::DefaultXpRequirementPerRank();
    const auto rewards = XpManager::DefaultRewardsPerLevel();
    ASSERT_EQ(requirements.size(), static_cast<size_t>(XpManager::kDefaultRanks) + 1);
    ASSERT_EQ(rewards.size(), static_cast<size_t>(XpManager::kDefaultRanks));
    // Starts at 2 because index 0 stands for no rank; the first comparison is rank 2 with rank 1.
    // A requirement equal to the one before it fails as well.
    for (size_t r = 2; r < requirements.size(); ++r) EXPECT_GT(requirements[r], requirements[r - 1]);
    for (const auto& reward : rewards) EXPECT_GT(reward.cashReward, 0);
}

class LevelUpMenuTest : public XpTest {
protected:
    // The base constructor has already switched to the memory store, so these balances land there.
    // They have to be stored before the world steps, and the wallet has to be started before the
    // screen is shown.
    LevelUpMenuTest() {
        SavingManager::Currency(1000);
        SavingManager::Diamonds(10);
        SavingManager::Rank(4);
        eng::GameObject& walletObject = eng::GameObject::Create("Wallet");
        // This wallet is given no labels, so paying and counting must work without them.
        wallet = &walletObject.AddComponent<CurrencyManager>();
        wallet->animationSkipButton = &eng::GameObject::CreateInactive("Skip");
        menus.wallet = wallet;
        eng::GameObject& screen = eng::GameObject::CreateInactive("LevelUp");
        menu = &screen.AddComponent<LevelUpMenu>();
        menu->cashRewardText = &eng::GameObject::Create("Cash", &screen.transform()).AddComponent<eng::Label>();
        menu->rankText = &eng::GameObject::Create("Rank", &screen.transform()).AddComponent<eng::Label>();
        LevelUpMeta::cashReward = 400;
        LevelUpMeta::diamondReward = 4;
        world.Step(1);
        menu->Enable();
    }
    CurrencyManager* wallet = nullptr;
    LevelUpMenu* menu = nullptr;
};

TEST_F(LevelUpMenuTest, CollectingPaysTheRewardThenOffersRateUsAndClosesAfterTwoSeconds) {
    EXPECT_EQ(menu->cashRewardText->text, "400");
    EXPECT_EQ(menu->rankText->text, "4");
    menu->AwesomeButton();
    menu->AwesomeButton();  // a second press while collecting pays nothing more
    EXPECT_EQ(SavingManager::Currency(), 1400);
    EXPECT_EQ(SavingManager::Diamonds(), 14);
    EXPECT_TRUE(wallet->animationSkipButton->activeSelf());
    // At 1.9 seconds the screen is still open, and at 2.05 it has closed. The reward was stored at
    // the press, before any time passed.
    world.StepSeconds(1.9);
    EXPECT_TRUE(menus.calls.empty());
    world.StepSeconds(0.15);
    EXPECT_EQ(menus.calls, (std::vector<std::string>{"CallRateusPopup", "HideCurrentMenu"}));
    EXPECT_FALSE(wallet->animationSkipButton->activeSelf());
}

// However the screen was opened, once shown the reward is no longer pending (a later start of the
// main menu must not open it again).
TEST_F(LevelUpMenuTest, ShowingTheScreenClearsThePendingReward) {
    LevelUpMeta::hasValue = true;
    menu->Enable();
    EXPECT_FALSE(LevelUpMeta::hasValue);
    EXPECT_EQ(menu->cashRewardText->text, "400");
}

TEST_F(LevelUpMenuTest, SkippingClosesAtOnceAndStillPaysTheFullReward) {
    menu->AwesomeButton();
    world.StepSeconds(0.3);
    wallet->SkipAnimation();
    // Runs well past the usual two-second close. The list below holds only the calls made by the
    // skip, so the waiting close must have been dropped; otherwise HideCurrentMenu would follow
    // and act on whichever menu was then open.
    world.StepSeconds(2.5);
    EXPECT_EQ(menus.calls, (std::vector<std::string>{"DisableCurrentMenu", "CallRateusPopup"}));
    EXPECT_EQ(SavingManager::Currency(), 1400);
    EXPECT_EQ(SavingManager::Diamonds(), 14);
    // The shown cash must also reach the full 1400, although the skip came while it was still
    // counting.
    EXPECT_EQ(wallet->currentCurrency, 1400);
}

}  // namespace
}  // namespace game
