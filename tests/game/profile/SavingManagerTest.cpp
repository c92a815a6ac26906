/*
 * Checks the static profile store against the raw preference store beneath it: a value goes in on
 * one side and is read back on the other, which fixes both the key names and the stored encodings.
 * The fixture gives each test its own in-memory store and a clock that reads a field of the
 * fixture, so time moves only when a test moves it. Defaults and presence come first, then
 * writers, flags, outfit lists per tab and cooldown times. A final table, run without the fixture,
 * covers the dash-separated outfit text.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/profile/OutfitText.h"
#include "game/profile/SavingManager.h"
#include "game/profile/WallClock.h"

using eng::Prefs;
using game::LocalTime;
using game::SavingManager;
using game::TabType;
using game::WallClock;

namespace {

class SavingManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::UseMemory();
        // The source captures this and reads now at each call, so a test that changes now also
        // changes the time that the code under test sees.
        WallClock::SetSource([this] { return now; });
    }
    // The source set above refers to this fixture, which is destroyed after the test. Left
    // installed, it would let a later clock read reach a dead object.
    void TearDown() override { WallClock::SetSource({}); }

    // Month, day, hour and minute have one digit each, so the stored text 2024-03-09 07:05:00 also
    // shows the zero padding.
    LocalTime now = WallClock::Make(2024, 3, 9, 7, 5, 0);
};

TEST_F(SavingManagerTest, AFreshInstallationReadsTheDefaults) {
    EXPECT_FALSE(SavingManager::IsFirstLaunch());
    EXPECT_FALSE(SavingManager::IsCharacterSelectionOpened());
    // With nothing stored this flag reads true while the other flags here read false, so absence
    // must not be taken to mean false for all of them.
    EXPECT_TRUE(SavingManager::IsFirstLaunchLeaderboard());
    EXPECT_FALSE(SavingManager::HasSavedToLeaderboard());
    EXPECT_FALSE(SavingManager::IsMute());
    EXPECT_FALSE(SavingManager::AdsPersonalizationResponded());
    EXPECT_FALSE(SavingManager::IsWeeklyReset());
    EXPECT_TRUE(SavingManager::CostumeIDs().empty());
    EXPECT_TRUE(SavingManager::DeserializedLeaderboardData(true).Empty());

    const std::pair<const char*, std::function<bool()>> presence[] = {
        {"XP", SavingManager::HasSavedXp},
        {"Rank", SavingManager::HasSavedRank},
        {"PlayerName", SavingManager::HasNameSaved},
        {"Mute", SavingManager::HasMute},
        {"Currency", SavingManager::HasSavedCurrency},
        {"Diamonds", SavingManager::HasSavedDiamonds},
        {"LastPlayedGame", SavingManager::HasLastPlayed},
    };
    for (const auto& [key, has] : presence) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(has());
        Prefs::SetInt(key, 1);  // a value every key accepts (a rank is 1 or more)
        EXPECT_TRUE(has());
    }
    // The loop above left a 1 under its keys, and the next table expects several of the same keys
    // (XP, Rank, Mute) to read 0 first. A new memory store removes them.
    Prefs::UseMemory();

    // Most of these names are both reader and writer, told apart by the argument. An overloaded
    // name does not convert to std::function by itself, so a lambda picks the reader.
    const std::pair<const char*, std::function<int32_t()>> integers[] = {
        {"TournamentsPlayed", [] { return SavingManager::TournamentsPlayed(); }},
        {"NotificationBadge", [] { return SavingManager::NotificationBadge(); }},
        {"XP", [] { return SavingManager::Xp(); }},
        {"Rank", [] { return SavingManager::Rank(); }},
        {"Currency", [] { return SavingManager::Currency(); }},
        {"Diamonds", [] { return SavingManager::Diamonds(); }},
        {"Mute", [] { return SavingManager::Mute(); }},
        {"LastPlayedGame", [] { return SavingManager::LastPlayedGame(); }},
        {"LaunchedCount", [] { return SavingManager::GetLaunchedCount(); }},
        {"CurrentCharacter", [] { return SavingManager::CurrentCharacter(); }},
        {"Rare", [] { return SavingManager::Rare(); }},
        {"Legend", [] { return SavingManager::Legend(); }},
        {"CanVibrate", [] { return SavingManager::CanVibrate(); }},
        {"FirstTournamentWin", [] { return SavingManager::FirstTournamentWin(); }},
        {"WeeklyRank", [] { return SavingManager::WeeklyRank(); }},
        {"AllTimeRank", [] { return SavingManager::AllTimeRank(); }},
    };
    for (const auto& [key, read] : integers) {
        SCOPED_TRACE(key);
        EXPECT_EQ(read(), 0);
        // The two settings toggles hold 0 or 1; anything else reads as absent.
        const bool toggle = std::string(key) == "Mute" || std::string(key) == "CanVibrate";
        // 41 differs from both the 0 just read and a flag's 1, so getting it back shows that the
        // reader uses this key and returns its value unchanged.
        const int32_t value = toggle ? 1 : 41;
        Prefs::SetInt(key, value);
        EXPECT_EQ(read(), value);
    }
    // PlayerName and playerName differ only in the case of one letter but are separate entries, so
    // the store has to compare keys case-sensitively.
    const std::pair<const char*, std::function<std::string()>> texts[] = {
        {"PlayerName", [] { return SavingManager::Name(); }},
        {"playerName", [] { return SavingManager::LeaderboardName(); }},
        {"socialID", [] { return SavingManager::SocialID(); }},
        {"CurrentOutfit", [] { return SavingManager::CurrentOutfit(); }},
        {"LeaderboardCache", [] { return SavingManager::LeaderboardCache(); }},
        {"AllTimeLeaderboardCache", [] { return SavingManager::AllTimeLeaderboardCache(); }},
    };
    for (const auto& [key, read] : texts) {
        SCOPED_TRACE(key);
        EXPECT_EQ(read(), "");
        Prefs::SetString(key, "7-3-12");
        EXPECT_EQ(read(), "7-3-12");
    }
    for (const char* key :
         {SavingManager::Key::WeeklyTier, SavingManager::Key::WeeklyScore, SavingManager::Key::AllTimeScore,
          SavingManager::Key::LastWeekScore, SavingManager::Key::LastWeekTier,
          SavingManager::Key::LastWeekTierPosition, SavingManager::Key::LastWeekPosition}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(SavingManager::GetLong(key), 0);
        // 5000000000 does not fit in 32 bits: it is 1 * 4294967296 + 705032704, so the high half
        // is 1. A value below 4294967296 would leave that half at 0 and prove nothing about it.
        SavingManager::SetLong(key, 5000000000LL);
        EXPECT_EQ(SavingManager::GetLong(key), 5000000000LL);
        EXPECT_EQ(Prefs::GetInt(std::string(key) + "_highBits"), 1);
    }
}

TEST_F(SavingManagerTest, WritersUseTheirKeysAndEncodings) {
    SavingManager::Rank(4);
    SavingManager::Xp(30);
    SavingManager::Currency(250);
    SavingManager::Diamonds(12);
    SavingManager::TournamentsPlayed(3);
    SavingManager::NotificationBadge(1);
    SavingManager::LastPlayedGame(3);
    SavingManager::Name("Zed");
    SavingManager::LeaderboardName("ZedOnline");
    SavingManager::SocialID("g-42");
    SavingManager::IsWeeklyReset(true);
    SavingManager::CostumeIDs({3, 1, 0, 2});
    // The argument does not reach the store: false is passed here and 1 is expected below. The key
    // records that the call was made, not which answer it carried.
    SavingManager::AdsPersonalizationResponded(false);
    EXPECT_EQ(Prefs::GetInt("Rank"), 4);
    EXPECT_EQ(Prefs::GetInt("XP"), 30);
    EXPECT_EQ(Prefs::GetInt("Currency"), 250);
    EXPECT_EQ(Prefs::GetInt("Diamonds"), 12);
    EXPECT_EQ(Prefs::GetInt("TournamentsPlayed"), 3);
    EXPECT_EQ(Prefs::GetInt("NotificationBadge"), 1);
    EXPECT_EQ(Prefs::GetInt("LastPlayedGame"), 3);
    EXPECT_EQ(Prefs::GetString("PlayerName"), "Zed");
    EXPECT_EQ(Prefs::GetString("playerName"), "ZedOnline");
    EXPECT_EQ(Prefs::GetString("socialID"), "g-42");
    EXPECT_EQ(Prefs::GetInt("isWeeklyReset"), 1);
    // One marker byte and four 4-byte integers make 17 bytes, which Base64 writes as 24
    // characters, the last one padding.
    EXPECT_EQ(Prefs::GetString("costumeIDs"), "AQMAAAABAAAAAAAAAAIAAAA=");
    EXPECT_EQ(Prefs::GetInt("ADSPERSONALIZATIONRESPONDED"), 1);
}

TEST_F(SavingManagerTest, PresenceFlagsWriteTrueWhateverTheValue) {
    const std::pair<const char*, std::function<void(bool)>> flags[] = {
        {"Initiated", [](bool v) { SavingManager::IsFirstLaunch(v); }},
        {"IsCharacterSelectionOpened", [](bool v) { SavingManager::IsCharacterSelectionOpened(v); }},
        {"LeaderboardInitiated", [](bool v) { SavingManager::IsFirstLaunchLeaderboard(v); }},
        {"HasSavedToLeaderboard", [](bool v) { SavingManager::HasSavedToLeaderboard(v); }},
    };
    for (const auto& [key, write] : flags) {
        SCOPED_TRACE(key);
        // False is the telling argument. The stored text is True all the same, so a call can raise
        // one of these flags but cannot lower it.
        write(false);
        EXPECT_EQ(Prefs::GetString(key), "True");
    }
    EXPECT_TRUE(SavingManager::IsFirstLaunch());
    EXPECT_TRUE(SavingManager::IsCharacterSelectionOpened());
    // This reader is the inverted one: it is true only while its key is absent, so the same write
    // that turns the other three true turns it false.
    EXPECT_FALSE(SavingManager::IsFirstLaunchLeaderboard());
    EXPECT_TRUE(SavingManager::HasSavedToLeaderboard());
}

// The names are written in the opposite order to the writers test above. Between the two tests a
// shared key would show up whichever name was written last.
TEST_F(SavingManagerTest, DisplayNameAndLeaderboardNameAreIndependent) {
    SavingManager::LeaderboardName("Online");
    SavingManager::Name("Local");
    EXPECT_EQ(SavingManager::LeaderboardName(), "Online");
    EXPECT_EQ(SavingManager::Name(), "Local");
}

TEST_F(SavingManagerTest, MuteTogglesAndOnlyOneIsMuted) {
    SavingManager::InitializeMuteStatus();
    EXPECT_EQ(Prefs::GetInt("Mute"), 0);
    // For 0 and 1 the toggle amounts to |value - 1|: 0 becomes 1, and the second call brings it
    // back to 0.
    SavingManager::MuteAudio();
    EXPECT_EQ(SavingManager::Mute(), 1);
    EXPECT_TRUE(SavingManager::IsMute());
    SavingManager::MuteAudio();
    EXPECT_EQ(SavingManager::Mute(), 0);
    EXPECT_FALSE(SavingManager::IsMute());
    // Muted means exactly 1, not merely non-zero, so a stored 2 counts as not muted. The next
    // toggle still brings the value back into the 0 or 1 range.
    SavingManager::Mute(2);
    EXPECT_FALSE(SavingManager::IsMute());
    SavingManager::MuteAudio();  // |2 - 1|
    EXPECT_EQ(SavingManager::Mute(), 1);
}

TEST_F(SavingManagerTest, LaunchedCountGrowsByOne) {
    // No starting value has to be stored: the first call counts from the 0 that an absent key
    // reads as.
    SavingManager::IncrementLaunchedCount();
    SavingManager::IncrementLaunchedCount();
    EXPECT_EQ(SavingManager::GetLaunchedCount(), 2);
    EXPECT_EQ(Prefs::GetInt("LaunchedCount"), 2);
}

TEST_F(SavingManagerTest, UnlockedOutfitListsPerTab) {
    // Reading a tab that has no list also stores the starting list "0", but only under that tab's
    // own key, so Unlocked_body is still absent afterwards.
    EXPECT_EQ(SavingManager::UnlockedOutfits(TabType::head), "0");
    EXPECT_EQ(Prefs::GetString("Unlocked_head"), "0");
    EXPECT_FALSE(Prefs::HasKey("Unlocked_body"));

    SavingManager::InitializeOutfitsLockedStatus(TabType::body);
    SavingManager::UnlockOutfit(TabType::body, 7);
    EXPECT_EQ(Prefs::GetString("Unlocked_body"), "0_7");
    // Unlocking appends the index without looking for it first, so a repeated unlock gives 0_7_7.
    // Whatever reads the list has to accept duplicates.
    SavingManager::UnlockOutfit(TabType::body, 7);
    EXPECT_EQ(SavingManager::UnlockedOutfits(TabType::body), "0_7_7");

    SavingManager::UnlockOutfit(TabType::legs, 11);  // an absent list starts from outfit 0
    EXPECT_EQ(Prefs::GetString("Unlocked_legs"), "0_11");
    EXPECT_EQ(Prefs::GetString("Unlocked_head"), "0");
}

TEST_F(SavingManagerTest, CooldownOfAnUnusedTabIsNowAndGetsWritten) {
    EXPECT_EQ(SavingManager::GetCooldownSavedTime(TabType::legs), now);
    EXPECT_EQ(Prefs::GetString("CooldownTime_legs"), "2024-03-09 07:05:00");
    EXPECT_FALSE(Prefs::HasKey("CooldownTime_head"));

    // Five hours later the answer is still 07:05, not 12:05, because the first read stored its
    // result. Without that write each read would return a new now, and the time would never lie in
    // the past.
    now += std::chrono::hours{5};  // the stored time stays what it was
    EXPECT_EQ(SavingManager::GetCooldownSavedTime(TabType::legs), WallClock::Make(2024, 3, 9, 7, 5, 0));
}

TEST_F(SavingManagerTest, CooldownTimesRoundTripToTheSecond) {
    const LocalTime ends = WallClock::Make(2023, 12, 31, 23, 59, 59);
    SavingManager::SetCooldownTime(ends, TabType::head);
    EXPECT_EQ(Prefs::GetString("CooldownTime_head"), "2023-12-31 23:59:59");
    EXPECT_EQ(SavingManager::GetCooldownSavedTime(TabType::head), ends);
    // 29 February exists in 2024 because it is a leap year, so a correct date check must accept
    // it; 30 February is refused in the next test. Midnight covers the lowest time of day.
    SavingManager::SetCooldownTime(WallClock::Make(2024, 2, 29, 0, 0, 0), TabType::body);
    EXPECT_EQ(SavingManager::GetCooldownSavedTime(TabType::body), WallClock::Make(2024, 2, 29, 0, 0, 0));
}

TEST_F(SavingManagerTest, AnUnreadableCooldownMeansAvailableNowAndIsLeftStored) {
    // The rows cover both shape and calendar: another date order, 30 February, month 13, hour 24,
    // and extra text after a complete time.
    const char* bad[] = {"09/03/2024 07:05:00",
                         "",
                         "2024-02-30 10:00:00",
                         "2024-13-01 10:00:00",
                         "2024-01-01 24:00:00",
                         "2024-01-01 10:00:00 extra",
                         "soon"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        Prefs::SetString("CooldownTime_body", text);
        // The capture lives for one pass of the loop, so the warning found below belongs to this
        // text and not to an earlier one.
        eng::LogCapture log;
        EXPECT_EQ(SavingManager::GetCooldownSavedTime(TabType::body), now);
        EXPECT_TRUE(log.Contains("CooldownTime_body", eng::LogLevel::Warning));
        // An absent time is replaced by now in the store, but a text that cannot be read is not
        // overwritten; only the returned value falls back to now.
        EXPECT_EQ(Prefs::GetString("CooldownTime_body"), text);
    }
}

TEST(OutfitTextTest, ReadsThreeIndicesAndSaysWhetherTheTextWasWellFormed) {
    // The two flags are separate results. "4" and "1-2-3-4" have the wrong number of parts and are
    // not well formed, yet give no warning; "4-x" holds a part that is no index and warns as well.
    struct Case {
        const char* text;
        std::array<int32_t, 3> ids;
        bool wellFormed;
        bool warns;
    } cases[] = {
        {"7-3-12", {7, 3, 12}, true, false}, {"0-0-0", {0, 0, 0}, true, false},
        {"4-x", {4, 0, 0}, false, true},     {"4", {4, 0, 0}, false, false},
        {"1-2-3-4", {1, 2, 3}, false, false}, {"", {0, 0, 0}, false, true},
        {"+1-2-3", {0, 2, 3}, false, true},
    };
    for (const Case& c : cases) {
        eng::LogCapture log;
        const game::OutfitText::Parts parts = game::OutfitText::Parse(c.text);
        // A part that is missing or unreadable becomes 0 without moving the others: "+1-2-3" gives
        // 0, 2, 3, since a sign is not accepted. A fourth part is dropped.
        EXPECT_EQ(parts.ids, c.ids) << c.text;
        EXPECT_EQ(parts.wellFormed, c.wellFormed) << c.text;
        EXPECT_EQ(log.Count(eng::LogLevel::Warning) > 0, c.warns) << c.text;
    }
    EXPECT_EQ(game::OutfitText::Format({7, 3, 12}), "7-3-12");
}

}  // namespace
