// The online screens in the real main-menu scene: the weekly reward's 50-place limit and its
// payment, the rows' medals and numbers, a short weekly board, the player missing from a board,
// the offline refresh of the player's cached row, and the return reminder.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/online/CloudMessageInitializer.h"
#include "game/online/LeaderboardController.h"
#include "game/online/LeaderboardEntry.h"
#include "game/online/LeaderboardMenu.h"
#include "game/online/LeaderboardWeeklyRewardMenu.h"
#include "game/online/WeeklyEntry.h"
#include "game/profile/SavingManager.h"
#include "game/scenes/FrontEndScenes.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/LeaderboardLink.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PersistentServices.h"
#include "platform/online/LocalNotifications.h"
#include "tools/scenes/TestWorld.h"

namespace game {
namespace {

using Key = SavingManager::Key;

// Fixture that runs the real menus on preferences held in memory. MainMenu must come before
// Boards, because loading the scene brings the MenuManager that Boards asks.
class OnlineScreensTest : public ::testing::Test {
protected:
    // Also called by hand from a test that needs several fresh starts, so it must undo whatever an
    // earlier pass left behind.
    void SetUp() override {
        eng::Prefs::UseMemory();
        SavingManager::IsFirstLaunch(true);
        SavingManager::Name("Kira");
        SavingManager::IsFirstLaunchLeaderboard(false);
        eng::Prefs::SetInt(Key::AdsPersonalizationResponded, 1);
        // A static flag outlives the world, so a reward paid in one test would otherwise still
        // count in the next.
        RewardMeta::isRewardGiven = false;
        // The old world is torn down before the new one is constructed, so the two never exist
        // together.
        world_.reset();
        world_ = std::make_unique<eng::test::TestWorld>();
        RegisterGameScenes();
    }
    void TearDown() override { world_.reset(); }

    // The run-wide services with the store, then the main menu.
    LeaderboardController& MainMenu() {
        eng::GameObject& services = eng::GameObject::Create("PersistentServices");
        // The object stays inactive until both components are on it, so neither starts up before
        // the other is there.
        services.SetActive(false);
        services.AddComponent<PersistentServices>();
        auto& store = services.AddComponent<LeaderboardController>();
        services.SetActive(true);
        EXPECT_TRUE(world_->LoadScene(MainMenuScene::kBuildIndex));
        world_->StepSeconds(0.5);
        return store;
    }
    LeaderboardMenu& Boards() { return *dynamic_cast<LeaderboardMenu*>(MenuManager::instance->MenuOf(MenuType::Leaderboard)); }

    std::unique_ptr<eng::test::TestWorld> world_;
};

// Checks both sides of the limit: with place 51 the reward menu stays away, with place 50 it opens
// by itself.
TEST_F(OnlineScreensTest, TheWeeklyRewardComesForPlace50OfATierButNot51AndPays3000Once) {
    for (int place : {51, 50}) {
        SCOPED_TRACE(place);
        // Gives each place its own world and preferences. The stored values below must be set
        // before MainMenu, which reads them as the menus start.
        SetUp();
        SavingManager::IsWeeklyReset(true);
        SavingManager::SetLong(Key::LastWeekTierPosition, place);
        SavingManager::Currency(100);
        MainMenu();
        world_->StepSeconds(3.0);
        // The menu object exists in the scene whether or not it is showing, so finding it proves
        // nothing; CurrentType tells which menu is open.
        auto* reward = dynamic_cast<LeaderboardWeeklyRewardMenu*>(MenuManager::instance->MenuOf(MenuType::WeeklyLeaderboardReset));
        ASSERT_NE(reward, nullptr);
        if (place > 50) {
            EXPECT_NE(MenuManager::instance->CurrentType(), MenuType::WeeklyLeaderboardReset);
            EXPECT_FALSE(RewardMeta::isRewardGiven);
            continue;
        }
        ASSERT_EQ(MenuManager::instance->CurrentType(), MenuType::WeeklyLeaderboardReset);
        EXPECT_EQ(reward->rankText->text, "50");
        EXPECT_EQ(reward->cashRewardText->text, "3000");
        reward->AwesomeButton();
        reward->AwesomeButton();  // a second press while collecting pays nothing more
        world_->StepSeconds(3.0);
        // 100 at the start plus one payment of 3000; a payment for each press would give 6100.
        EXPECT_EQ(SavingManager::Currency(), 3100);
        EXPECT_NE(MenuManager::instance->CurrentType(), MenuType::WeeklyLeaderboardReset);
        EXPECT_TRUE(RewardMeta::isRewardGiven);
    }
}

TEST_F(OnlineScreensTest, RowsShowMedalsForTheFirstThreePlacesAndNumbersAfter) {
    MainMenu();
    LeaderboardMenu& boards = Boards();
    // The row comes from the menu's own row maker, so it has the same pictures and labels as a row
    // on the board.
    LeaderboardEntry& row = boards.allTimeRowMaker(*boards.allTimeParent);
    const auto& pictures = *row.rankings;
    // One rank and how it should look. picture is an index into the row's rankings: 0 to 2 are the
    // medals, 3 is the shared background on which the number is shown.
    struct Case {
        std::string text;  // empty: the numeric form with `place`
        int64_t place;
        size_t picture;
        bool numberShown;
        const char* label;
    };
    const Case cases[] = {
        {"", 0, 0, false, "1"}, {"", 2, 2, false, "3"}, {"", 3, 3, true, "4"}, {"", 40, 3, true, "41"},
        {"- -", 0, 3, true, "- -"}, {"2", 0, 1, false, "2"}, {"17", 0, 3, true, "17"}, {"x", 0, 0, false, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.empty() ? std::to_string(c.place) : c.text);
        // The numeric form counts from zero, so place 3 reads "4" and gets no medal. The text form
        // is shown as given and counts from one, so "2" takes picture 1.
        if (c.text.empty()) row.SetRank(c.place);
        else row.SetRank(c.text);
        EXPECT_EQ(row.rankContainer->sprite, pictures[c.picture]);
        EXPECT_EQ(row.rankText->gameObject().activeSelf(), c.numberShown);
        EXPECT_EQ(row.rankText->text, c.label);
    }
    EXPECT_EQ(LeaderboardEntry::ScoreText(120.0f), "120");
}

// Builds a board row with the same score in both totals, so that it can stand on either board.
PlayerLeaderboardData Named(const std::string& name, int64_t weekly) {
    PlayerLeaderboardData row;
    row.playerName = name;
    row.weeklyScore = weekly;
    row.allTimeScore = weekly;
    row.costumeIDs = {"3", "1", "0", "2"};
    return row;
}

// Of the three rows the nameless one is dropped, and the two left fit on the podium, so the list
// below it stays empty. Kira is in none of them, so her pinned row shows "- -" with the score held
// by the store.
TEST_F(OnlineScreensTest, AShortWeeklyBoardFillsThePodiumOnlyAndAnAbsentPlayerIsPinnedWithoutAPlace) {
    LeaderboardController& store = MainMenu();
    SavingManager::LeaderboardName("Kira");
    store.SetUserWeeklyScore(35);
    LeaderboardDictionary board;
    board.Set("a", Named("Ana", 90));
    board.Set("b", Named("Bo", 70));
    board.Set("c", Named("", 60));  // a row without a name is not shown
    MenuManager::instance->AddNewMenu(MenuType::Leaderboard);
    world_->StepSeconds(1.0);
    LeaderboardMenu& boards = Boards();
    // The coroutine below is started on this menu, so the menu has to be open and active first.
    ASSERT_TRUE(boards.gameObject().activeInHierarchy());
    // The board is handed straight to the coroutine, without a request to the store, so the rows
    // are exactly those set above. The three steps give it time to finish.
    boards.StartCoroutine(boards.SpawnerAndAssigner(LeaderboardType::weekly, board));
    world_->Step(3);
    ASSERT_TRUE(boards.isDataLoaded);
    EXPECT_TRUE(boards.weeklyList.empty());
    EXPECT_EQ(boards.weeklyUpperEntries[0]->nameText->text, "Ana");
    EXPECT_EQ(boards.weeklyUpperEntries[1]->nameText->text, "Bo");
    EXPECT_EQ(boards.weeklyUpperEntries[1]->scoreText->text, "70");
    EXPECT_EQ(boards.selfEntryWeekly->nameText->text, "Kira");
    EXPECT_EQ(boards.selfEntryWeekly->rankText->text, "- -");
    EXPECT_EQ(boards.selfEntryWeekly->scoreText->text, "35");
}

TEST_F(OnlineScreensTest, OfflineTheCachedOwnRowTakesTheLocalScoreAndMovesUp) {
    LeaderboardDictionary cached;
    // Best first, because a row's position in the dictionary is its place, counted from zero.
    const int64_t scores[] = {500, 400, 300, 200, 150, 100, 50};
    for (int i = 0; i < 7; ++i) cached.Set("k" + std::to_string(i), Named("P" + std::to_string(i), scores[i]));
    // The player cached at place 5, now with 250: above places 3 and 4 (200, 150), below place 2 (300).
    LeaderboardDictionary moved = LeaderboardMenu::RefreshOwnRow(cached, "k5", 250, true);
    // The row is moved and not copied: the count stays at 7, k5 leaves place 5 for place 3, and k3
    // and k4 each slip down by one.
    ASSERT_EQ(moved.Count(), 7u);
    EXPECT_EQ(moved.At(3).first, "k5");
    EXPECT_EQ(moved.At(3).second.weeklyScore, 250);
    EXPECT_EQ(moved.At(4).first, "k3");
    EXPECT_EQ(moved.At(2).first, "k2");
    // At the top, or not on the board: the cache stays as it was.
    for (const char* key : {"k0", "nobody"}) {
        // 9999 beats every cached score, so an update of k0 or an added row for "nobody" would
        // show up at place 0.
        LeaderboardDictionary same = LeaderboardMenu::RefreshOwnRow(cached, key, 9999, true);
        EXPECT_EQ(same.At(0).first, "k0");
        EXPECT_EQ(same.At(0).second.weeklyScore, 500);
    }
}

// Time is the variable now, read through the clock callback, so a day passes by adding 86400 to
// it.
TEST(ReturnReminder, TwoBackgroundingsLeaveOneReminderADayAfterTheSecondAndReturningSchedulesNothing) {
    eng::test::TestWorld world;
    int64_t now = 1'000'000;
    // Notification state is static, so leftovers from an earlier test are cleared first.
    plat::LocalNotifications::Shutdown();
    auto& push = eng::GameObject::Create("Services").AddComponent<CloudMessageInitializer>();
    push.OnApplicationPause(true);  // not initialised: no reminder
    EXPECT_TRUE(plat::LocalNotifications::Pending().empty());
    push.Initialize();
    // Set after push.Initialize, so that this clock is the one in force when the reminders are
    // scheduled.
    plat::LocalNotifications::Initialize("", [&] { return now; });
    push.OnApplicationPause(false);
    EXPECT_TRUE(plat::LocalNotifications::Pending().empty());
    push.OnApplicationPause(true);
    now += 600;
    push.OnApplicationPause(true);
    const auto pending = plat::LocalNotifications::Pending();
    // The second reminder takes the place of the first: it is due at 1,000,600 + 86,400 =
    // 1,087,000, and the one for 1,086,400 is gone.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, 1);
    EXPECT_EQ(pending[0].dueUnixSeconds, now + 86400);
    EXPECT_EQ(pending[0].title, "The Velmos are Waiting!");
    EXPECT_EQ(pending[0].text, "Unlock exciting Velmo costumes now!");
    EXPECT_EQ(pending[0].badge, -1);
    // The clock now stands exactly at the due time, which already counts as due.
    now += 86400;
    EXPECT_EQ(plat::LocalNotifications::DeliverDue(), 1);
    EXPECT_TRUE(plat::LocalNotifications::Pending().empty());
    plat::LocalNotifications::Shutdown();
}

}  // namespace
}  // namespace game
