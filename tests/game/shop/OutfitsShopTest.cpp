// The outfits shop in the real main-menu scene: prices by what is unlocked, unlock random (the
// draw, the spend, the roulette and the reveal, a refusal for want of cash), wearing, the badges,
// the rewarded video's cooldown across restarts and clock changes, and the popups that lead here.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/characters/CharacterHandler.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/shop/OutfitSelector.h"
#include "engine/device/Device.h"
#include "platform/ads/AdKit.h"
#include "platform/ads/HouseAdMediation.h"
#include "platform/analytics/RecordingAnalytics.h"
#include "tests/game/shop/ShopFixture.h"

namespace game::test {
namespace {

// Apart from the draw, which is tested alone, plays the shop in the real main-menu scene: a saved
// profile is prepared, the game is started, buttons are pressed by name, and the shop, the profile
// and the current menu are compared with what is expected. Saved data, the clock and the device
// are reached through static calls, so what one case leaves there is seen by the next unless it is
// reset. The fixed clock is made before the world, and a profile function runs before the game
// starts. The helper here writes unlocks straight into the profile, past the shop and its prices.
void Unlock(TabType tab, std::initializer_list<int> outfits) {
    for (int i : outfits) SavingManager::UnlockOutfit(tab, i);
}

// An empty reference counts as hidden, and it is the object's own active flag that is read, not
// its parents'.
bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->activeSelf(); }

// ---- The draw ----

TEST(OutfitsShopDraw, NeverTheHighestOfTwoOrMoreAndNeverTheSpecialOutfit) {
    // A fixed seed gives the same draws in each run.
    eng::Random::InitState(11);
    struct Case {
        std::vector<int> remaining;
        std::vector<int> possible;  // every index the draw may give
    };
    // The expected lists come from taking 17 out first and then, if two or more are left, the
    // highest: 12, 16, 17 becomes 12, 16 and then 12, while 16, 17 becomes 16 alone, which may be
    // drawn.
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4}},
        {{9, 7}, {7}},                 // two left: always the lower
        {{11}, {11}},                  // one left: that one
        {{12, 16, 17}, {12}},          // 17 is never sold
        {{16, 17}, {16}},
        {{17}, {}},                    // nothing to sell
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> seen;
        // Enough draws that, picking evenly among the five choices of the first case, missing one
        // of them is next to impossible.
        for (int n = 0; n < 400; ++n) {
            const int drawn = OutfitsMenu::GenerateRandom(c.remaining);
            if (c.possible.empty()) {
                // With nothing to sell there is no draw to vary, so one call settles the case.
                EXPECT_EQ(drawn, -1);
                break;
            }
            EXPECT_NE(std::find(c.possible.begin(), c.possible.end(), drawn), c.possible.end()) << drawn;
            if (std::find(seen.begin(), seen.end(), drawn) == seen.end()) seen.push_back(drawn);
        }
        if (!c.possible.empty()) {
            // Each value in seen is an allowed one and is there once, so equal sizes mean equal
            // sets.
            EXPECT_EQ(seen.size(), c.possible.size()) << "every allowed index comes up";
        }
    }
}

// ---- Prices and the unlock button ----

TEST(OutfitsShop, PricesGrowWithWhatIsUnlockedOnThePageAndTheButtonHidesWhenNothingIsForSale) {
    FixedClock clock;
    ShopWorld game(5000, 100, [] {
        // With outfit 0 this leaves 3 to 5 open on the common page, nothing on the rare page, and
        // 15 and 16 on the epic page beside the special 17.
        Unlock(TabType::body, {1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    });
    ASSERT_TRUE(game.started);
    OutfitsMenu* shop = game.Open();
    ASSERT_TRUE(shop);
    const RarityPriceInfo common = shop->rarityPriceInfo[0], rare = shop->rarityPriceInfo[1], epic = shop->rarityPriceInfo[2];
    EXPECT_EQ(common.currencyType, CurrencyType::cash);
    EXPECT_EQ(rare.currencyType, CurrencyType::cash);
    EXPECT_EQ(epic.currencyType, CurrencyType::diamond);
    struct Case {
        const char* tab;
        int page;
        int32_t price;
        bool button;
    };
    // A price is the page's cost plus its increment for each outfit owned there, without 17:
    // body's 12, 13 and 14 add three increments on the epic page.
    const Case cases[] = {
        {"Head", 0, common.cost + common.incrementalValue, true},      // a fresh tab: outfit 0 only
        {"Head", 1, rare.cost, true},
        {"Head", 2, epic.cost, true},                                  // 17 is owned but counts as remaining
        {"Body", 0, common.cost + 3 * common.incrementalValue, true},  // 0, 1, 2
        {"Body", 1, rare.cost + 6 * rare.incrementalValue, false},     // 6 to 11 all owned
        {"Body", 2, epic.cost + 3 * epic.incrementalValue, true},      // 15 and 16 still locked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + " page " + std::to_string(c.page));
        // A tab press goes back to page 0 even on the tab already open, so c.page presses of the
        // next button reach the wanted page.
        ShopScene::PressTab(c.tab);
        game.world.StepSeconds(0.4);
        for (int p = 0; p < c.page; ++p) {
            ASSERT_TRUE(game.Press("NextPageButton"));
            game.world.StepSeconds(0.4);
        }
        EXPECT_EQ(shop->currentPanel, c.page);
        EXPECT_EQ(shop->CurrentPrice(), c.price);
        EXPECT_EQ(shop->priceText->text, std::to_string(c.price));
        EXPECT_EQ(Shown(shop->unlockRandomButton), c.button);
    }
    // One more epic body outfit leaves a single locked one of 12 to 16: no button any more.
    game.UnlockAndWait();
    // Of 15 and 16 the higher is held back, so 15 was drawn. GenerateRandom would still return a
    // lone 16, but the shop does not offer it.
    EXPECT_FALSE(Shown(shop->unlockRandomButton));
    EXPECT_EQ(SavingManager::UnlockedOutfits(TabType::body), "0_1_2_6_7_8_9_10_11_12_13_14_15") << "15 of 15 and 16";
    // Paid at the price for three owned outfits, which held before this purchase added the fourth.
    EXPECT_EQ(SavingManager::Diamonds(), 100 - (epic.cost + 3 * epic.incrementalValue));
}

// ---- Unlock random ----

TEST(OutfitsShop, UnlockRandomPaysSpinsRevealsAndWearsTheOutfitOfThePage) {
    FixedClock clock;
    ShopWorld game(1000, 10);
    ASSERT_TRUE(game.started);
    auto recording = std::make_shared<platform::RecordingAnalytics>();
    ASSERT_TRUE(AnalyticsManager::instance);
    // Swapped in before the purchase, so that the unlock event lands in this recording.
    AnalyticsManager::instance->engineAnalytics = recording;
    OutfitsMenu* shop = game.Open();
    ASSERT_TRUE(shop);
    const int32_t price = shop->CurrentPrice();
    // The sound recording already holds what was played before; starting from this size leaves out
    // the sounds of opening the shop.
    const size_t soundsBefore = eng::AudioSystem::Get().recording().size();
    ASSERT_TRUE(game.Press("UnlockRandomButton"));
    EXPECT_TRUE(shop->isPurchasing);
    // Read while the roulette is turning. Payment and unlock are already saved at this point, so
    // the spin shows a result that is settled.
    const int drawn = shop->revealing;
    ASSERT_GE(drawn, 1);
    ASSERT_LE(drawn, 4) << "a common outfit, never the page's highest (5) while two or more remain";
    EXPECT_EQ(SavingManager::Currency(), 1000 - price) << "paid at once";
    EXPECT_EQ(SavingManager::UnlockedOutfits(TabType::head), "0_" + std::to_string(drawn)) << "and kept at once";
    game.Press("UnlockRandomButton");  // a second press while it spins is ignored
    ShopScene::PressTab("Body");         // and so are other tabs and pages
    game.Press("NextPageButton");
    EXPECT_EQ(shop->tabType, TabType::head);
    EXPECT_EQ(shop->currentPanel, 0);
    game.world.StepUntil([&] { return !shop->isPurchasing; }, 60 * 6);
    // The same two checks again: neither the ignored second press nor the reveal paid or unlocked
    // anything more.
    EXPECT_EQ(SavingManager::Currency(), 1000 - price);
    EXPECT_EQ(SavingManager::UnlockedOutfits(TabType::head), "0_" + std::to_string(drawn));
    EXPECT_TRUE(shop->IsUnlocked(drawn));
    EXPECT_EQ(shop->CurrentHead(), drawn);
    // The saved string is head, body and legs in that order; drawing 3 gives 3-0-0.
    EXPECT_EQ(SavingManager::CurrentOutfit(), std::to_string(drawn) + "-0-0");
    ASSERT_TRUE(MenuManager::instance->MainMenuCharacter());
    EXPECT_EQ(MenuManager::instance->MainMenuCharacter()->GetCurrentHead(), drawn) << "the main-menu character wears it";
    EXPECT_TRUE(shop->outfitButtons[drawn]->Outline()->activeSelf());
    // One more outfit is owned on the page, so the next one costs one increment more.
    EXPECT_EQ(shop->CurrentPrice(), price + shop->rarityPriceInfo[0].incrementalValue);
    const auto& events = recording->engineEvents();
    auto unlocked = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.name == "OutfitUnlocked"; });
    ASSERT_NE(unlocked, events.end());
    EXPECT_EQ(unlocked->data, (platform::AnalyticsEventData{{"OutfitID_head", drawn}}));
    bool selection = false, voice = false;
    const auto& sounds = eng::AudioSystem::Get().recording();
    for (size_t i = soundsBefore; i < sounds.size(); ++i) {
        const std::string clip(sounds[i].clip);
        selection |= clip == "iconSelection";
        // A search that has to match at position 0 is a prefix test, so any clip whose name begins
        // this way counts.
        voice |= clip.rfind("costumePurchase", 0) == 0;
    }
    EXPECT_TRUE(selection);
    EXPECT_TRUE(voice);
}

TEST(OutfitsShop, ARefusedPurchaseOpensTheNotEnoughPopupAndChangesNothing) {
    FixedClock clock;
    // One short of the 400 that the first common outfit costs.
    ShopWorld game(399, 10);
    ASSERT_TRUE(game.started);
    OutfitsMenu* shop = game.Open();
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->CurrentPrice(), 400);
    ASSERT_TRUE(game.Press("UnlockRandomButton"));
    game.world.StepSeconds(1.0);
    EXPECT_EQ(game.Current(), MenuType::NotEnoughCurrency);
    EXPECT_FALSE(shop->isPurchasing);
    // No index is held here, whereas an accepted press puts the drawn one in this field.
    EXPECT_EQ(shop->revealing, -1);
    EXPECT_EQ(SavingManager::Currency(), 399);
    EXPECT_EQ(SavingManager::UnlockedOutfits(TabType::head), "0");
    EXPECT_EQ(SavingManager::CurrentOutfit(), "0-0-0");
    EXPECT_EQ(shop->CurrentPrice(), 400);
}

TEST(OutfitsShop, LeavingDuringTheRouletteStillRevealsAndWearsWhatWasBought) {
    FixedClock clock;
    ShopWorld game(1000, 10);
    ASSERT_TRUE(game.started);
    OutfitsMenu* shop = game.Open();
    ASSERT_TRUE(shop);
    ASSERT_TRUE(game.Press("UnlockRandomButton"));
    const int drawn = shop->revealing;
    // Short enough to leave in the middle of the spin; the longer wait after it gives the reveal
    // time to finish with the shop closed.
    game.world.StepSeconds(0.1);
    MenuManager::instance->HideCurrentMenu();
    game.world.StepSeconds(1.5);
    EXPECT_EQ(game.Current(), MenuType::MainMenuScreen);
    EXPECT_EQ(SavingManager::CurrentOutfit(), std::to_string(drawn) + "-0-0");
    EXPECT_EQ(MenuManager::instance->MainMenuCharacter()->GetCurrentHead(), drawn);
}

// ---- Wearing ----

TEST(OutfitsShop, OnlyUnlockedOutfitsAreWornAndTheSpecialOneFromTheStartInEveryTab) {
    FixedClock clock;
    ShopWorld game(0, 0);
    ASSERT_TRUE(game.started);
    OutfitsMenu* shop = game.Open();
    ASSERT_TRUE(shop);
    CharacterHandler* character = MenuManager::instance->MainMenuCharacter();
    for (const char* tab : {"Head", "Body", "Legs"}) {
        ShopScene::PressTab(tab);
        game.world.StepSeconds(0.3);
        EXPECT_TRUE(shop->outfitButtons[OutfitsMenu::kSpecialOutfit]->gameObject().activeSelf());
        // Three indexes that must be turned down, then the special one, which is owned from the
        // start. After the three tabs the saved string has 17 in each place.
        shop->ChangeOutfitElement(3);   // locked
        shop->ChangeOutfitElement(18);  // no such outfit
        shop->ChangeOutfitElement(-1);
        shop->ChangeOutfitElement(OutfitsMenu::kSpecialOutfit);
    }
    EXPECT_EQ(SavingManager::CurrentOutfit(), "17-17-17");
    EXPECT_EQ(character->CurrentCostume().head, 17);
    EXPECT_EQ(character->CurrentCostume().body, 17);
    EXPECT_EQ(character->CurrentCostume().legs, 17);
}

// ---- Badges ----

TEST(OutfitsShopBadges, OnExactlyWhenSomePageIsAffordableAndClearedWhenNot) {
    FixedClock clock;
    struct Case {
        const char* name;
        int32_t cash, diamonds;
        std::function<void()> profile;
        bool head;
    };
    // Leaves just the epic page with something to sell, so the badge depends on diamonds alone.
    const auto allButEpic = [] { Unlock(TabType::head, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}); };
    // The first common price is 400 in cash, so 399 leaves the badge off and 400 turns it on. The
    // first epic outfit costs 20 diamonds: 19 are too few, and 99999 in cash do not help. With 12
    // to 15 owned, 16 is the last one left and 999 diamonds change nothing.
    const Case cases[] = {
        {"common short by one", 399, 0, {}, false},
        {"common just covered", 400, 0, {}, true},
        {"rare covered, common done", 1000, 0, [] { Unlock(TabType::head, {1, 2, 3, 4, 5}); }, true},
        {"epic in diamonds", 0, 20, allButEpic, true},
        {"cash does not buy epic", 99999, 19, allButEpic, false},
        {"one epic left is not for sale", 0, 999, [] { Unlock(TabType::head, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}); }, false},
    };
    ShopWorld game(0, 0);
    ASSERT_TRUE(game.started);
    OutfitsMenu* shop = ShopScene::Shop();
    ASSERT_TRUE(shop);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One world serves all the cases, so each starts by locking every tab again; the unlocks
        // below must come after this.
        for (TabType tab : {TabType::head, TabType::body, TabType::legs}) SavingManager::InitializeOutfitsLockedStatus(tab);
        SavingManager::Currency(c.cash);
        SavingManager::Diamonds(c.diamonds);
        // The first two cases have no function, and calling an empty one would throw.
        if (c.profile) c.profile();
        // Takes body and legs out of play, so that the main menu's badge depends on the head tab
        // alone.
        Unlock(TabType::body, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});  // nothing to buy
        Unlock(TabType::legs, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
        MenuManager::instance->RefreshOutfitBadges();  // as after any menu is hidden
        EXPECT_EQ(shop->BadgeOf(TabType::head), c.head);
        EXPECT_FALSE(shop->BadgeOf(TabType::body));
        EXPECT_EQ(SavingManager::NotificationBadge(), c.head ? 1 : 0) << "the main menu's badge follows";
        game.world.Step();
        EXPECT_EQ(ShopScene::ButtonNamed("OutfitsButton")->transform().Find("NotificationBadge")->gameObject().activeSelf(), c.head);
    }
}

TEST(OutfitsShopBadges, BuyingTheLastAffordableOutfitClearsTheTabBadge) {
    FixedClock clock;
    // Exactly the price of one common outfit, so the purchase leaves 0 and nothing else can be
    // paid for.
    ShopWorld game(400, 0);
    ASSERT_TRUE(game.started);
    OutfitsMenu* shop = game.Open();
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->BadgeOf(TabType::head));
    EXPECT_TRUE(Shown(shop->notifBadges[0]));
    EXPECT_EQ(SavingManager::NotificationBadge(), 1);
    game.UnlockAndWait();
    EXPECT_EQ(SavingManager::Currency(), 0);
    EXPECT_FALSE(shop->BadgeOf(TabType::head));
    EXPECT_FALSE(Shown(shop->notifBadges[0]));
    EXPECT_EQ(SavingManager::NotificationBadge(), 0);
}

// ---- The rewarded video and its cooldown ----

std::string Countdown(const OutfitsMenu& shop) { return shop.cooldownText ? shop.cooldownText->text : ""; }
// The whole label is compared, size tags included, so a change to the text's format fails as well
// as a wrong time.
std::string Showing(const char* clock) { return std::string("Cooldown time \n <size=60>") + clock + "</size>"; }

TEST(OutfitsShopCooldown, AWatchedVideoPays250ThenWaitsHalfAnHourPerTabAcrossRestartsAndClockChanges) {
    FixedClock clock;
    {
        // The inner scope ends this world before the restarts below, which then begin from the
        // profile it saved.
        ShopWorld game(100, 0);
        ASSERT_TRUE(game.started);
        OutfitsMenu* shop = game.Open();
        ASSERT_TRUE(shop);
        AdsManager* ads = AdsManager::instance.get();
        ASSERT_TRUE(ads);
        game.world.StepUntil([&] { return ads->IsAdLoaded("rewardedVideo"); }, 60 * 20);
        ASSERT_TRUE(game.Press("WatchVideoButton"));
        ASSERT_TRUE(game.world.StepUntil([&] { return !ads->adOnScreen(); }, 60 * 60));
        game.world.StepSeconds(0.5);
        EXPECT_EQ(SavingManager::Currency(), 350);
        EXPECT_FALSE(shop->watchVideoButton->interactable);
        EXPECT_TRUE(Shown(shop->cooldownContent));
        EXPECT_FALSE(Shown(shop->adRewardContent));
        EXPECT_EQ(Countdown(*shop), Showing("30:00"));
        // The fixed clock stands still here, so the count runs without it: 0.5 + 2.05 = 2.55 s
        // after the video two whole seconds have gone, and 1800 - 2 = 1798 s reads 29:58.
        game.world.StepSeconds(2.05);
        EXPECT_EQ(Countdown(*shop), Showing("29:58")) << "whole seconds of real time";
        // Press returns false when no button is found by that name, so one that is cooling down is
        // not found at all.
        EXPECT_FALSE(game.Press("WatchVideoButton")) << "no second video on this tab";
        ShopScene::PressTab("Body");
        game.world.StepSeconds(0.3);
        EXPECT_TRUE(shop->watchVideoButton->interactable) << "another tab is not affected";
        EXPECT_TRUE(Shown(shop->adRewardContent));
    }
    struct Restart {
        const char* name;
        std::chrono::seconds clockMove;
        const char* shown;  // nullptr: ready again
    };
    const Restart restarts[] = {
        {"ten minutes later", std::chrono::minutes(10), "20:00"},
        {"clock set back two hours", -std::chrono::hours(2), "30:00"},  // never more than the cooldown
        {"after the end", std::chrono::minutes(31), nullptr},
    };
    // Each restart is measured from this moment, not from the restart before it.
    const LocalTime watched = clock.now;
    for (const Restart& r : restarts) {
        SCOPED_TRACE(r.name);
        // Set before the world starts, so the shop opens at the new time. Ten minutes leave 30 -
        // 10 = 20; two hours back would leave 150, which is cut to 30; 31 minutes leave nothing.
        clock.now = watched + r.clockMove;
        // The last argument keeps the saved profile, and with it the cooldown; the two zeros are
        // not used then.
        ShopWorld game(0, 0, {}, false);
        ASSERT_TRUE(game.started);
        OutfitsMenu* shop = game.Open();
        ASSERT_TRUE(shop);
        EXPECT_EQ(shop->watchVideoButton->interactable, r.shown == nullptr);
        EXPECT_EQ(Shown(shop->cooldownContent), r.shown != nullptr);
        if (r.shown) {
            EXPECT_EQ(Countdown(*shop), Showing(r.shown));
        }
    }
}

TEST(OutfitsShopCooldown, WithoutAConnectionOrAReadyVideoItsPopupOpensAndNothingIsPaid) {
    FixedClock clock;
    ShopWorld game(100, 0);
    ASSERT_TRUE(game.started);
    OutfitsMenu* shop = game.Open();
    ASSERT_TRUE(shop);
    platform::HouseAdMediation& kit = platform::AdKit::House();
    struct Case {
        const char* name;
        bool online, kitOnline;
        MenuType popup;
    };
    // Two separate causes with a popup each: the device has no connection, or the device is online
    // and it is the kit that has no video to show.
    const Case cases[] = {{"offline", false, true, MenuType::NoInternetPopup}, {"no video ready", true, false, MenuType::AdsNotAvailable}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Device::SetOnline(c.online);
        // The flag is copied into the function, so the kit can still call it after this turn of
        // the loop has ended.
        kit.SetNetworkCheck([online = c.kitOnline] { return online; });
        if (!c.kitOnline) {  // the kit takes a moment to say its video is gone
            ASSERT_TRUE(game.world.StepUntil([] { return !AdsManager::instance->IsAdLoaded("rewardedVideo"); }, 60 * 30));
        }
        ASSERT_TRUE(game.Press("WatchVideoButton"));
        game.world.StepSeconds(1.0);
        EXPECT_EQ(game.Current(), c.popup);
        MenuManager::instance->HideCurrentMenu();
        game.world.StepSeconds(1.0);
        EXPECT_EQ(game.Current(), MenuType::Outfits);
        EXPECT_EQ(SavingManager::Currency(), 100);
        EXPECT_TRUE(shop->watchVideoButton->interactable) << "no cooldown started";
    }
    // Both outlive this test, so they are set back to online for whatever runs next.
    eng::Device::SetOnline(true);
    kit.SetNetworkCheck([] { return true; });
}

// ---- The popups that lead here, and the road on to character selection ----

TEST(OutfitsShopPopups, EachOfferOpensTheShopAndTheRareAndLegendaryOnesTheirPage) {
    FixedClock clock;
    struct Case {
        MenuType popup;
        int rare, legend;  // "Rare" and "Legend" as the menu manager leaves them (0: absent)
        int page;
    };
    // When both marks are set the legendary page wins, as the last case shows.
    const Case cases[] = {
        {MenuType::NewOutfitPopup, 0, 0, 0},
        {MenuType::SuperRarePopup, 1, 0, 1},
        {MenuType::LegendryPopup, 0, 1, 2},
        {MenuType::LegendryPopup, 1, 1, 2},
    };
    ShopWorld game(1500, 30);
    ASSERT_TRUE(game.started);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.popup));
        // Cleared first, because an earlier case leaves its marks at 2 and a 0 in the table has to
        // mean absent.
        eng::Prefs::DeleteKey(SavingManager::Key::Rare);
        eng::Prefs::DeleteKey(SavingManager::Key::Legend);
        if (c.rare) SavingManager::Rare(c.rare);
        if (c.legend) SavingManager::Legend(c.legend);
        MenuManager::instance->AddNewMenu(c.popup);
        game.world.StepSeconds(1.0);
        ASSERT_EQ(game.Current(), c.popup);
        ASSERT_TRUE(game.Press("ShowMeButton"));
        // Time for the popup to go, the shop to open and its pages to move to the offered one.
        game.world.StepSeconds(2.5);
        EXPECT_EQ(game.Current(), MenuType::Outfits);
        OutfitsMenu* shop = ShopScene::Shop();
        ASSERT_TRUE(shop);
        EXPECT_EQ(shop->currentPanel, c.page);
        // The mark goes from 1 to 2 once the shop has been reached, so a followed offer can be
        // told from a waiting one.
        if (c.rare) {
            EXPECT_EQ(SavingManager::Rare(), 2);
        }
        if (c.legend) {
            EXPECT_EQ(SavingManager::Legend(), 2);
        }
        MenuManager::instance->HideCurrentMenu();
        game.world.StepSeconds(1.5);
        ASSERT_EQ(game.Current(), MenuType::MainMenuScreen);
    }
}

TEST(OutfitsShopPopups, ClosingTheRankTwoLevelUpOpensTheSceneOfferPopup) {
    FixedClock clock;
    struct Case {
        int32_t cash, diamonds;
        MenuType popup;
    };
    // 1200 in cash gives the rare offer. With 900 the diamonds decide: 25 reach the 20 of the
    // first epic outfit, while 5 do not and the plain offer is left.
    const Case cases[] = {{1200, 0, MenuType::SuperRarePopup}, {900, 25, MenuType::LegendryPopup}, {900, 5, MenuType::NewOutfitPopup}};
    ShopWorld game(0, 0, [] { SavingManager::Rank(2); });
    ASSERT_TRUE(game.started);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.popup));
        SavingManager::Currency(c.cash);
        SavingManager::Diamonds(c.diamonds);
        // Both marks are removed so that each case is decided by its cash and diamonds alone.
        eng::Prefs::DeleteKey(SavingManager::Key::Rare);
        eng::Prefs::DeleteKey(SavingManager::Key::Legend);
        MenuManager::instance->AddNewMenu(MenuType::LevelUp);
        game.world.StepSeconds(1.0);
        ASSERT_EQ(game.Current(), MenuType::LevelUp);
        // Closing the level-up is what sets the decision off; the popup then needs time to come
        // in.
        MenuManager::instance->HideCurrentMenu();
        game.world.StepSeconds(1.5);
        EXPECT_EQ(game.Current(), c.popup) << "the scene holds the popup the decision opens";
        EXPECT_TRUE(ShopScene::ButtonNamed("ShowMeButton"));
        MenuManager::instance->HideCurrentMenu();
        game.world.StepSeconds(1.0);
        ASSERT_EQ(game.Current(), MenuType::MainMenuScreen);
    }
}

TEST(OutfitsShopPopups, TheCharacterButtonLeadsToCharacterSelectionWithItsNameEdit) {
    FixedClock clock;
    // Without this key the character selection counts as not yet opened, so its dot shows in the
    // shop.
    ShopWorld game(0, 0, [] { eng::Prefs::DeleteKey(SavingManager::Key::IsCharacterSelectionOpened); });
    ASSERT_TRUE(game.started);
    OutfitsMenu* shop = game.Open();
    ASSERT_TRUE(shop);
    EXPECT_TRUE(Shown(shop->characterSelectionDot));
    ASSERT_TRUE(game.Press("CharacterSelectionButton"));
    game.world.StepSeconds(1.5);
    EXPECT_EQ(game.Current(), MenuType::CharacterSelection);
    EXPECT_TRUE(SavingManager::IsCharacterSelectionOpened());
    EXPECT_TRUE(ShopScene::ButtonNamed("EditNameButton")) << "reached from the shop: the name can be edited";
    EXPECT_FALSE(ShopScene::ButtonNamed("ConfirmButton"));
    MenuManager::instance->HideCurrentMenu();
    game.world.StepSeconds(1.5);
    EXPECT_EQ(game.Current(), MenuType::Outfits);
    // Opening the selection once set the flag checked above, so the dot is gone on return.
    EXPECT_FALSE(Shown(shop->characterSelectionDot));
}

}  // namespace
}  // namespace game::test
