/*
 * Checks the text in which leaderboard rows are cached in the preferences, both through
 * SavingManager, which stores it, and directly through LeaderboardCacheText, which builds and
 * parses it. A flag picks the board: true is the weekly record with costumes, false the all-time
 * record without them, and each has its own key. Some tests compare against the full expected
 * text, so a change of format fails here; others build, parse and compare the rows. Every test
 * starts on a fresh memory store.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/profile/LeaderboardCacheText.h"
#include "game/profile/SavingManager.h"

using eng::Prefs;
using game::LeaderboardCacheText;
using game::LeaderboardDictionary;
using game::PlayerLeaderboardData;
using game::SavingManager;

namespace {

// Takes both scores, so a test can give them different values and see which one reached the text.
PlayerLeaderboardData Row(std::string name, int64_t weekly, int64_t allTime,
                          std::vector<std::string> costume) {
    PlayerLeaderboardData row;
    row.playerName = std::move(name);
    row.weeklyScore = weekly;
    row.allTimeScore = allTime;
    row.costumeIDs = std::move(costume);
    return row;
}

class LeaderboardCacheTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::UseMemory(); }
};

TEST_F(LeaderboardCacheTest, WeeklyRecordIsStoredAsTheGoldenTextAndReadsBack) {
    LeaderboardDictionary rows;
    // Only the weekly 120 belongs in this record. The 999 is left out of the text, which is why
    // the all-time score reads back as 0.
    rows.Set("K", Row("Me", 120, 999, {"3", "1", "0", "2"}));
    SavingManager::SerializeLeaderBoardData(rows, true);
    // Each row is bracketed and followed by a pipe, and braces enclose the whole. The up arrow
    // (U+2191) parts a name from its value, commas part the pieces, and the down arrow (U+2193)
    // parts the costume ids.
    EXPECT_EQ(
        Prefs::GetString("LeaderboardCache"),
        "{[Key\u2191K,PlayerName\u2191Me,PlayerScore\u2191120,Costumes\u21913\u21931\u21930\u21932,]|}");
    // Writing one board must not touch the other's key.
    EXPECT_FALSE(Prefs::HasKey("AllTimeLeaderboardCache"));

    const LeaderboardDictionary back = SavingManager::DeserializedLeaderboardData(true);
    ASSERT_EQ(back.Count(), 1u);
    EXPECT_EQ(back.At(0).first, "K");
    EXPECT_EQ(back.At(0).second.playerName, "Me");
    EXPECT_EQ(back.At(0).second.weeklyScore, 120);
    EXPECT_EQ(back.At(0).second.allTimeScore, 0);
    EXPECT_EQ(back.At(0).second.costumeIDs, (std::vector<std::string>{"3", "1", "0", "2"}));
}

TEST_F(LeaderboardCacheTest, AllTimeRecordIsStoredAsTheGoldenTextAndReadsBack) {
    LeaderboardDictionary rows;
    // The scores are swapped compared with the weekly test, so 120 is again the one expected. The
    // costume is given but not written, which leaves the empty piece between the last two commas.
    rows.Set("K", Row("Me", 999, 120, {"3", "1", "0", "2"}));
    SavingManager::SerializeLeaderBoardData(rows, false);
    EXPECT_EQ(Prefs::GetString("AllTimeLeaderboardCache"),
              "{[Key\u2191K,PlayerName\u2191Me,PlayerScore\u2191120,,]|}");
    EXPECT_FALSE(Prefs::HasKey("LeaderboardCache"));

    const LeaderboardDictionary back = SavingManager::DeserializedLeaderboardData(false);
    ASSERT_EQ(back.Count(), 1u);
    EXPECT_EQ(back.At(0).first, "K");
    EXPECT_EQ(back.At(0).second.allTimeScore, 120);
    EXPECT_EQ(back.At(0).second.weeklyScore, 0);
    EXPECT_TRUE(back.At(0).second.costumeIDs.empty());
}

TEST_F(LeaderboardCacheTest, SeveralRowsKeepTheirOrderAndTheTextRoundTripsExactly) {
    LeaderboardDictionary rows;
    // The keys are out of alphabetical order on purpose: a container that sorted them would fail
    // the position checks below. The last row covers an empty name and zero scores.
    rows.Set("zeta", Row("Pip", 40, 4000, {"12", "6", "0", "3"}));
    rows.Set("alpha", Row("Bo", 35, 3500, {}));
    rows.Set("mid", Row("", 0, 0, {"1", "2", "3", "0"}));
    for (bool weekly : {true, false}) {
        SCOPED_TRACE(weekly);
        const std::string text = LeaderboardCacheText::Build(rows, weekly);
        const LeaderboardDictionary back = LeaderboardCacheText::Parse(text, weekly);
        ASSERT_EQ(back.Count(), 3u);
        EXPECT_EQ(back.At(0).first, "zeta");
        EXPECT_EQ(back.At(1).first, "alpha");
        EXPECT_EQ(back.At(2).first, "mid");
        EXPECT_EQ(back.At(2).second.playerName, "");
        // The parsed rows may differ from the originals, since each record leaves out a score, but
        // building them again must give the same text.
        EXPECT_EQ(LeaderboardCacheText::Build(back, weekly), text);
    }
    // The weekly text writes an empty costume as four zeros.
    const LeaderboardDictionary weekly =
        LeaderboardCacheText::Parse(LeaderboardCacheText::Build(rows, true), true);
    EXPECT_EQ(weekly.At(1).second.costumeIDs, (std::vector<std::string>{"0", "0", "0", "0"}));
    EXPECT_EQ(weekly.At(0).second.weeklyScore, 40);
}

TEST_F(LeaderboardCacheTest, ACostumeShorterThanFourIsPaddedWithZeros) {
    LeaderboardDictionary rows;
    // Two ids are given and four are written: 7, 2, 0, 0.
    rows.Set("K", Row("Me", 1, 1, {"7", "2"}));
    EXPECT_EQ(LeaderboardCacheText::Build(rows, true),
              "{[Key\u2191K,PlayerName\u2191Me,PlayerScore\u21911,Costumes\u21917\u21932\u21930\u21930,]|}");
}

TEST_F(LeaderboardCacheTest, NoCacheAndAnEmptyDictionaryBothReadEmpty) {
    // Here the keys do not exist at all; below, the key exists and holds an empty pair of braces.
    EXPECT_TRUE(SavingManager::DeserializedLeaderboardData(true).Empty());
    EXPECT_TRUE(SavingManager::DeserializedLeaderboardData(false).Empty());

    SavingManager::SerializeLeaderBoardData(LeaderboardDictionary{}, true);
    EXPECT_EQ(SavingManager::LeaderboardCache(), "{}");
    EXPECT_TRUE(SavingManager::DeserializedLeaderboardData(true).Empty());
}

TEST_F(LeaderboardCacheTest, NamesWithSeparatorsNeverCorruptOtherRows) {
    // Covers each separator, the escape sign, and pieces that look like row syntax. "%2C" is
    // already the escaped form of a comma, so it reads back intact only if its own percent sign is
    // escaped too.
    const std::string tricky[] = {
        "a,b", "pipe|name",   "up\u2191arrow", "down\u2193arrow",          "100%", "%2C",
        "}",   "[Key\u2191X", ",]|{",          "Zo\u00e9 \u2191\u2193|,%",
    };
    for (const std::string& name : tricky) {
        SCOPED_TRACE(name);
        LeaderboardDictionary rows;
        rows.Set("first", Row("Ann", 10, 10, {"1", "1", "1", "1"}));
        // The awkward row sits between two plain ones, so damage spilling either way shows up. Its
        // key carries the same text, because keys need escaping as well.
        rows.Set(name + "-key", Row(name, 20, 20, {"2", "2", "2", "2"}));
        rows.Set("last", Row("Cy", 30, 30, {"3", "3", "3", "3"}));
        for (bool weekly : {true, false}) {
            const LeaderboardDictionary back =
                LeaderboardCacheText::Parse(LeaderboardCacheText::Build(rows, weekly), weekly);
            ASSERT_EQ(back.Count(), 3u);
            EXPECT_EQ(back.At(0).first, "first");
            EXPECT_EQ(back.At(0).second.playerName, "Ann");
            EXPECT_EQ(back.At(1).first, name + "-key");
            EXPECT_EQ(back.At(1).second.playerName, name);  // and the name itself reads back intact
            EXPECT_EQ(back.At(2).first, "last");
            EXPECT_EQ(back.At(2).second.playerName, "Cy");
            // Only the score of the chosen board is in the text, so only that one can be compared.
            EXPECT_EQ(weekly ? back.At(2).second.weeklyScore : back.At(2).second.allTimeScore, 30);
        }
    }
}

TEST_F(LeaderboardCacheTest, NamesWithoutSeparatorsAreWrittenUnchanged) {
    // Brackets and braces pass through as they are, and so does the accented letter.
    EXPECT_EQ(LeaderboardCacheText::Escape("Zo\u00e9 [the] {best}!"), "Zo\u00e9 [the] {best}!");
    // The comma, pipe and percent sign become a percent sign and their two-digit hex code.
    EXPECT_EQ(LeaderboardCacheText::Escape("a,b|c%"), "a%2Cb%7Cc%25");
}

TEST_F(LeaderboardCacheTest, AnUnreadableScoreReadsZeroKeepsTheRowAndLeavesTheStore) {
    // The first score is not a number, the second has too many digits for 64 bits, and the third
    // is good, which shows that reading goes on after a bad row.
    const std::string text =
        "{[Key\u2191K,PlayerName\u2191Me,PlayerScore\u2191lots,Costumes\u21913\u21931\u21930\u21932,]|"
        "[Key\u2191L,PlayerName\u2191You,PlayerScore\u219199999999999999999999999,,]|"
        "[Key\u2191M,PlayerName\u2191Them,PlayerScore\u219177,,]|}";
    // With an argument this call stores the text as it is, past the builder; without one, as at
    // the end of the test, it reads it.
    SavingManager::LeaderboardCache(text);
    eng::LogCapture log;
    const LeaderboardDictionary back = SavingManager::DeserializedLeaderboardData(true);
    ASSERT_EQ(back.Count(), 3u);
    EXPECT_EQ(back.At(0).second.playerName, "Me");
    EXPECT_EQ(back.At(0).second.weeklyScore, 0);
    EXPECT_EQ(back.At(0).second.costumeIDs.size(), 4u);
    EXPECT_EQ(back.At(1).second.weeklyScore, 0);  // out of the 64-bit range
    EXPECT_EQ(back.At(2).second.weeklyScore, 77);
    // One warning for each bad score and none for the good row.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2);
    // Reading must not write a repaired text back over the stored one.
    EXPECT_EQ(SavingManager::LeaderboardCache(), text);
}

TEST_F(LeaderboardCacheTest, GarbageTextNeverCrashesAndGivesOnlyRowsWithNamedValues) {
    // What makes a row here is at least one up arrow: three pipes give none, while three arrows
    // give one row even with nothing between them. Unclosed brackets and a score of "-" do not
    // lose the row.
    const struct {
        const char* text;
        size_t rows;
    } cases[] = {
        {"}", 0},           {"{", 0},
        {"|||", 0},         {"no separators at all", 0},
        {",,,|,,,", 0},     {"\u2191\u2191\u2191", 1},
        {"{[Key\u2191", 1}, {"{[Key\u2191K,PlayerScore\u2191-,]", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LeaderboardCacheText::Parse(c.text, true).Count(), c.rows);
    }
    // A row without a key piece is kept under the empty key; a repeated key replaces in place.
    const LeaderboardDictionary back = LeaderboardCacheText::Parse(
        "{[Key\u2191A,PlayerName\u2191One,]|[X\u2191y,PlayerName\u2191Solo,]|[Key\u2191A,PlayerName\u2191Two,"
        "]|}",
        true);
    // Three rows in the text become two: the second "A" takes over the first one's place, so it
    // stays ahead of the row without a key.
    ASSERT_EQ(back.Count(), 2u);
    EXPECT_EQ(back.At(0).first, "A");
    EXPECT_EQ(back.At(0).second.playerName, "Two");
    EXPECT_EQ(back.At(1).first, "");
    EXPECT_EQ(back.At(1).second.playerName, "Solo");
}

}  // namespace
