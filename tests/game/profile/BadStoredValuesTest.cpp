// Stored values that are wrong never become wrong play: rows of the wrong type, out of range or
// unreadable, written into a real store file, read as absent with one escaped log line, and sums
// near the 32-bit limit hold at the limit.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "game/profile/SavingManager.h"
#include "game/profile/StoredValue.h"
#include "tests/engine/prefs/TempDir.h"

namespace game {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// A real store file in a fresh folder, installed as the game's store.
class BadStoredValues : public ::testing::Test {
public:
    // The record of values already logged outlives a single test. Without forgetting it, a key
    // that an earlier test warned about would stay silent here and its count would be 0.
    BadStoredValues() {
        StoredValue::ForgetLogged();
        Reopen();
    }
    // This body runs before the members are destroyed, so the store lets go of its file before the
    // folder object goes.
    ~BadStoredValues() override { eng::Prefs::UseMemory(); }

    void Reopen() {
        eng::Prefs::UseMemory();  // closes the file first
        eng::Prefs::Use(eng::SqlitePrefStore::Open(path));
    }
    // A row the store's own calls never write (type and value disagree), put in behind its back.
    void WriteRawRow(const std::string& key, int type, const std::string& valueSql) {
        // The game's store is put away before a second connection opens the same file, and Reopen
        // at the end makes the game read the changed row.
        eng::Prefs::UseMemory();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // The value is pasted in as SQL, so the caller decides its storage type: 'abc' in quotes
        // is stored as text, bare digits as an integer.
        const std::string sql = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('" + key + "', " +
                                std::to_string(type) + ", " + valueSql + ")";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        Reopen();
    }
    // Other log levels do not count, even when the line names the key.
    int WarningsAbout(const std::string& key) const {
        int n = 0;
        for (const auto& line : log.lines())
            n += line.level == eng::LogLevel::Warning && line.text.find(key) != std::string::npos;
        return n;
    }

    // The order of these members matters: the path is computed from the folder, and both must
    // exist before the constructor body opens the store.
    eng::test::TempDir dir;
    std::string path = dir.File("prefs.db");
    eng::LogCapture log;
};

// One way to spoil a stored value. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits and underscores. The key is used both to find the warning and to
// check that the row survives.
struct BadRow {
    const char* name;
    const char* key;
    std::function<void(BadStoredValues&)> write;
    std::function<bool()> readsAsAbsent;  // what the game sees
};

// Absent values read as 0 or empty, so most rows also ask the matching HasSaved call, which tells
// a rejected value from a stored zero. For example 1099511627776 is 2 to the power 40, whose low
// 32 bits are all zero: cutting it down would look like a stored 0. Character 4 is the first index
// past the end when there are four.
const std::vector<BadRow> kBadRows = {
    {"CurrencyStoredAsText", "Currency", [](BadStoredValues&) { eng::Prefs::SetString("Currency", "12345"); },
     [] { return !SavingManager::HasSavedCurrency() && SavingManager::Currency() == 0; }},
    {"NegativeCurrency", "Currency", [](BadStoredValues&) { eng::Prefs::SetInt("Currency", -20); },
     [] { return !SavingManager::HasSavedCurrency() && SavingManager::Currency() == 0; }},
    {"IntegerTypeHoldingText", "Currency", [](BadStoredValues& t) { t.WriteRawRow("Currency", 0, "'abc'"); },
     [] { return !SavingManager::HasSavedCurrency() && SavingManager::Currency() == 0; }},
    {"IntegerPastThirtyTwoBits", "Diamonds",
     [](BadStoredValues& t) { t.WriteRawRow("Diamonds", 0, "1099511627776"); },
     [] { return !SavingManager::HasSavedDiamonds() && SavingManager::Diamonds() == 0; }},
    {"XpStoredAsText", "XP", [](BadStoredValues&) { eng::Prefs::SetString("XP", "40"); },
     [] { return !SavingManager::HasSavedXp() && SavingManager::Xp() == 0; }},
    {"RankZero", "Rank", [](BadStoredValues&) { eng::Prefs::SetInt("Rank", 0); },
     [] { return !SavingManager::HasSavedRank() && SavingManager::Rank() == 0; }},
    {"NameStoredAsNumber", "PlayerName", [](BadStoredValues&) { eng::Prefs::SetInt("PlayerName", 7); },
     [] { return SavingManager::Name().empty(); }},
    {"NegativeTournamentsPlayed", "TournamentsPlayed",
     [](BadStoredValues&) { eng::Prefs::SetInt("TournamentsPlayed", -1); },
     [] { return SavingManager::TournamentsPlayed() == 0; }},
    {"MuteOutsideZeroOrOne", "Mute", [](BadStoredValues&) { eng::Prefs::SetInt("Mute", 5); },
     [] { return !SavingManager::HasMute() && !SavingManager::IsMute(); }},
    {"CharacterMinusFive", "CurrentCharacter",
     [](BadStoredValues&) { eng::Prefs::SetInt("CurrentCharacter", -5); },
     [] { return !SavingManager::SavedCharacter(4) && SavingManager::CurrentCharacter() == 0; }},
    {"CharacterPastTheLast", "CurrentCharacter",
     [](BadStoredValues&) { eng::Prefs::SetInt("CurrentCharacter", 4); },
     [] { return !SavingManager::SavedCharacter(4); }},
    {"OutfitPastTheLast", "CurrentOutfit",
     [](BadStoredValues&) { eng::Prefs::SetString("CurrentOutfit", "999-999-999"); },
     [] { return !SavingManager::SavedOutfit(); }},
    {"OutfitWithTrailingGarbage", "CurrentOutfit",
     [](BadStoredValues&) { eng::Prefs::SetString("CurrentOutfit", "0-0-0-garbage"); },
     [] { return !SavingManager::SavedOutfit(); }},
    {"OutfitOfTwoParts", "CurrentOutfit",
     [](BadStoredValues&) { eng::Prefs::SetString("CurrentOutfit", "3-4"); },
     [] { return !SavingManager::SavedOutfit(); }},
    {"OutfitWithASign", "CurrentOutfit",
     [](BadStoredValues&) { eng::Prefs::SetString("CurrentOutfit", "+1-2-3"); },
     [] { return !SavingManager::SavedOutfit(); }},
    {"OutfitStoredAsNumber", "CurrentOutfit",
     [](BadStoredValues&) { eng::Prefs::SetInt("CurrentOutfit", 5); },
     [] { return !SavingManager::SavedOutfit(); }},
};

// The parameter is an index into kBadRows, not the row itself.
class EachBadRow : public BadStoredValues, public ::testing::WithParamInterface<size_t> {};

TEST_P(EachBadRow, ReadsAsAbsentAndIsLoggedOnce) {
    const BadRow& row = kBadRows[GetParam()];
    row.write(*this);
    // Drops whatever the write and the reopening logged, so only the reads are counted.
    log.Clear();
    // For a row such as NegativeCurrency each call reads the key through two accessors, so four
    // reads must give a single warning.
    EXPECT_TRUE(row.readsAsAbsent());
    EXPECT_TRUE(row.readsAsAbsent());  // a second read logs nothing more
    EXPECT_EQ(WarningsAbout(row.key), 1);
    EXPECT_TRUE(eng::Prefs::HasKey(row.key)) << "reading must leave the stored row alone";
}

// The range follows the size of the table, so a new row is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Rows, EachBadRow, ::testing::Range<size_t>(0, kBadRows.size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             // Gives names such as
                             // Rows/EachBadRow.ReadsAsAbsentAndIsLoggedOnce/RankZero instead of
                             // bare indices.
                             return kBadRows[info.param].name;
                         });

TEST_F(BadStoredValues, GoodValuesAtTheEdgesOfTheirRangesAreUsed) {
    // 3 is the highest index when SavedCharacter is told there are 4 characters, and 1 is the
    // lowest rank accepted, as the RankZero row shows.
    eng::Prefs::SetInt("CurrentCharacter", 3);
    eng::Prefs::SetString("CurrentOutfit", "17-0-12");
    eng::Prefs::SetInt("Currency", kMax);
    eng::Prefs::SetInt("Rank", 1);
    EXPECT_EQ(SavingManager::SavedCharacter(4), 3);
    EXPECT_EQ(SavingManager::SavedOutfit(), (std::array<int32_t, 3>{17, 0, 12}));
    EXPECT_EQ(SavingManager::Currency(), kMax);
    EXPECT_TRUE(SavingManager::HasSavedRank());
    // Accepted values must pass in silence.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST_F(BadStoredValues, CountsNearTheLimitHoldAtIt) {
    // The argument is the count before this tournament, and the stored result is that plus one.
    // One past the limit stays at the limit.
    SavingManager::CountTournamentPlayed(kMax);
    EXPECT_EQ(SavingManager::TournamentsPlayed(), kMax);
    // The argument replaces the stored count and is not added to it, so 41 gives 42 even though
    // the limit was stored just before.
    SavingManager::CountTournamentPlayed(41);
    EXPECT_EQ(SavingManager::TournamentsPlayed(), 42);
    // This counter starts from its own stored value, so the limit has to be planted first.
    eng::Prefs::SetInt("LaunchedCount", kMax);
    SavingManager::IncrementLaunchedCount();
    EXPECT_EQ(SavingManager::GetLaunchedCount(), kMax);
    // The true sum would be 135 past the limit. The next check does the same at the lower end.
    EXPECT_EQ(StoredValue::SaturatingAdd(kMax - 10, 145), kMax);
    EXPECT_EQ(StoredValue::SaturatingAdd(std::numeric_limits<int32_t>::min(), -1),
              std::numeric_limits<int32_t>::min());
}

// Raw stored bytes reach no log line: a newline would forge a second line, ESC drives the terminal.
TEST_F(BadStoredValues, StoredBytesAreEscapedInTheLog) {
    // The last two bytes are valid UTF-8 for U+009B, a control character that some terminals take
    // like ESC followed by a bracket. Letting through all valid UTF-8 would therefore not be
    // enough.
    eng::Prefs::SetString("CurrentOutfit", "1-2\n[error] forged\x1b[31m\xc2\x9b");
    log.Clear();
    EXPECT_FALSE(SavingManager::SavedOutfit());
    // One rejected value gives one line, whatever newlines it holds.
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& text = log.lines()[0].text;
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_EQ(text.find("\xc2\x9b"), std::string::npos);
    // The escapes must appear as visible text, so the log still shows what was stored.
    EXPECT_NE(text.find("1-2\\n[error] forged\\x1b[31m\\xc2\\x9b"), std::string::npos) << text;

    EXPECT_EQ(StoredValue::ForLog("Zo\xc3\xab \"a\\b\"\t"), "Zo\xc3\xab \\\"a\\\\b\\\"\\t");  // UTF-8 stays
    // Longer text is cut to kShownBytes and marked with dots, which needs the 200 here to stay
    // above that limit.
    EXPECT_EQ(StoredValue::ForLog(std::string(200, 'x')), std::string(StoredValue::kShownBytes, 'x') + "...");
}

}  // namespace
}  // namespace game
