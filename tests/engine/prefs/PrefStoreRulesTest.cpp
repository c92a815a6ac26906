// The store rules every key relies on, run as one table of cases over each store: in memory, the
// SQLite file, and the SQLite file closed and opened again between the writes and the reads; the
// browser build's storage-area store likewise, also opened again over the same storage (a reload).
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/prefs/StoragePrefStore.h"
#include "tests/engine/prefs/TempDir.h"

namespace eng {
namespace {

// Holds every store to the same behaviour: a Case lists writes and the reads expected after them,
// and PrefStoreRules runs it once for each StoreKind through the PrefStore interface. The kinds
// that reopen drop the store between writes and reads and build another over the same file or
// storage, so only what was persisted can answer. Expectations lean on the two defaults here,
// which no case may store as a value, or a missing key would look like a present one. Separate
// tests cover the built-in defaults, swapping the store behind Prefs, and odd entry names in
// storage.
constexpr int32_t kIntDefault = -7;
const std::string kTextDefault = "<none>";

// One write to replay. The kind decides which fields count: intValue for Int, text for Text, the
// key alone for Delete, and none of them for Clear.
struct Op {
    enum Kind { Int, Text, Delete, Clear } kind;
    std::string key;
    int32_t intValue = 0;
    std::string text;
};
Op SetI(std::string key, int32_t v) {
    return {Op::Int, std::move(key), v, {}};
}
Op SetS(std::string key, std::string v) {
    return {Op::Text, std::move(key), 0, std::move(v)};
}
Op Del(std::string key) {
    return {Op::Delete, std::move(key), 0, {}};
}
Op Clear() {
    return {Op::Clear, {}, 0, {}};
}

// What the reads of one key give afterwards (with the defaults above).
struct Expect {
    std::string key;
    bool has;
    int32_t asInt;
    std::string asText;
    PrefType type;
};
// An absent key must hand back the caller's defaults, not zero or empty text.
Expect Absent(std::string key) {
    return {std::move(key), false, kIntDefault, kTextDefault, PrefType::None};
}
Expect IsInt(std::string key, int32_t v) {
    return {std::move(key), true, v, kTextDefault, PrefType::Int};
}
// The same holds the other way: the text "5" read through GetInt gives -7, even though it looks
// like a number.
Expect IsText(std::string key, std::string v) {
    return {std::move(key), true, kIntDefault, std::move(v), PrefType::Text};
}

struct Case {
    const char* name;
    std::vector<Op> ops;
    std::vector<Expect> expects;
};

// These texts are built at start-up in order of definition, so they must stay above kCases, which
// copies them.
const std::string kLongText(200'000, 'x');
// The explicit length keeps the zero byte and the "b" after it; without it the string would end at
// "a".
const std::string kWithNul("a\0b", 3);
// Mixes UTF-8 sequences of two, three and four bytes, and serves both as a value and as a key.
const std::string kUtf8 = "h\xC3\xA9llo \xE2\x86\x91\xE2\x86\x93 \xF0\x9F\x98\x80";

// A case may also expect keys it never wrote. "with space" must stay absent although "with space "
// with a trailing space was written, and "%" must not match "%_*" as a pattern would.
const std::vector<Case> kCases = {
    {"AbsentKeyGivesDefaults", {}, {Absent("missing"), Absent("")}},
    {"IntegersKeepAll32Bits",
     {SetI("min", INT32_MIN), SetI("max", INT32_MAX), SetI("zero", 0), SetI("neg", -1)},
     {IsInt("min", INT32_MIN), IsInt("max", INT32_MAX), IsInt("zero", 0), IsInt("neg", -1)}},
    {"TextsKeepEveryByte",
     {SetS("utf8", kUtf8), SetS("empty", ""), SetS("nul", kWithNul), SetS("long", kLongText)},
     {IsText("utf8", kUtf8), IsText("empty", ""), IsText("nul", kWithNul), IsText("long", kLongText)}},
    {"KeysAreCaseSensitive",
     {SetS("PlayerName", "Me"), SetS("playerName", "Other"), SetI("XP", 3)},
     {IsText("PlayerName", "Me"), IsText("playerName", "Other"), IsInt("XP", 3), Absent("xp"), Absent("Xp")}},
    {"OtherTypeReadsDefault",
     {SetI("number", 5), SetS("digits", "5")},
     {IsInt("number", 5), IsText("digits", "5")}},
    {"WriteReplacesType",
     {SetI("a", 1), SetS("a", "one"), SetS("b", "two"), SetI("b", 2)},
     {IsText("a", "one"), IsInt("b", 2)}},
    {"WriteReplacesValue",
     {SetI("n", 1), SetI("n", 2), SetS("t", "old"), SetS("t", "new")},
     {IsInt("n", 2), IsText("t", "new")}},
    {"DeleteKeyRemovesOnlyThatKey",
     {SetI("gone", 1), SetS("kept", "yes"), Del("gone"), Del("never-there")},
     {Absent("gone"), IsText("kept", "yes"), Absent("never-there")}},
    {"DeleteAllThenWriteAgain",
     {SetI("a", 1), SetS("b", "x"), Clear(), SetI("c", 3)},
     {Absent("a"), Absent("b"), IsInt("c", 3)}},
    {"KeysAreDataNotSql",
     {SetS("x'); DROP TABLE prefs; --", "still here"), SetI("\"quoted\" key", 9), SetI(kUtf8, 4),
      SetI("with space ", 5), SetS("%_*", "wild")},
     {IsText("x'); DROP TABLE prefs; --", "still here"), IsInt("\"quoted\" key", 9), IsInt(kUtf8, 4),
      IsInt("with space ", 5), Absent("with space"), IsText("%_*", "wild"), Absent("%")}},
};

// CaseName indexes its list of names by these values, so both must keep the same order.
enum class StoreKind { Memory, Sqlite, SqliteReopened, Storage, StorageReloaded };

class PrefStoreRules : public ::testing::TestWithParam<std::tuple<StoreKind, size_t>> {
protected:
    StoreKind kind() const { return std::get<0>(GetParam()); }
    const Case& testCase() const { return kCases[std::get<1>(GetParam())]; }

    // Called a second time by the kinds that reopen. The SQLite path and storage_ are the same on
    // both calls, which is what carries the data over; a memory store starts blank.
    std::unique_ptr<PrefStore> Make() {
        if (kind() == StoreKind::Memory) return std::make_unique<MemoryPrefStore>();
        if (kind() == StoreKind::Storage || kind() == StoreKind::StorageReloaded)
            return std::make_unique<StoragePrefStore>(storage_);
        return SqlitePrefStore::Open(dir_.File("prefs.db"));
    }

    // GoogleTest builds a new fixture for each parameter pair, so no case sees another's file or
    // storage.
    test::TempDir dir_;
    std::shared_ptr<MemoryPrefStorage> storage_ = std::make_shared<MemoryPrefStorage>();
};

TEST_P(PrefStoreRules, Case) {
    // Set up before the store is made, so messages logged while opening count too.
    LogCapture log;
    auto store = Make();
    for (const Op& op : testCase().ops) {
        switch (op.kind) {
            case Op::Int:
                store->SetInt(op.key, op.intValue);
                break;
            case Op::Text:
                store->SetString(op.key, op.text);
                break;
            case Op::Delete:
                store->DeleteKey(op.key);
                break;
            case Op::Clear:
                store->DeleteAll();
                break;
        }
    }
    if (kind() == StoreKind::SqliteReopened) {
        // The first store has to be gone before Make runs; plain assignment would open the second
        // while the first still held the file.
        store.reset();
        store = Make();
        // The cast is valid because this kind comes from SqlitePrefStore::Open. Opened is expected
        // even for the case without writes, since the first Make already created the file.
        EXPECT_EQ(static_cast<SqlitePrefStore&>(*store).outcome(), SqlitePrefStore::Outcome::Opened);
    }
    if (kind() == StoreKind::StorageReloaded) {
        store.reset();
        store = Make();  // everything it knows now comes from the storage's entries
    }
    for (const Expect& e : testCase().expects) {
        SCOPED_TRACE("key '" + e.key + "'");
        EXPECT_EQ(store->HasKey(e.key), e.has);
        // Both getters run whatever the stored type, so each case also checks the read of the
        // wrong type.
        EXPECT_EQ(store->GetInt(e.key, kIntDefault), e.asInt);
        EXPECT_EQ(store->GetString(e.key, kTextDefault), e.asText);
        EXPECT_EQ(store->TypeOf(e.key), e.type);
        // The answer worked out from the reads alone, which a store without its own look-up gives.
        EXPECT_EQ(store->PrefStore::TypeOf(e.key), e.type);
    }
    // Missing keys, reads of the other type and deleting a key that was never there are ordinary
    // use and must log no warning.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

// Builds names such as "SqliteReopened_IntegersKeepAll32Bits" for case 1. GoogleTest wants them
// unique and made of letters, digits and underscores, so a Case name must follow that too.
std::string CaseName(const ::testing::TestParamInfo<PrefStoreRules::ParamType>& info) {
    static const char* kinds[] = {"Memory", "Sqlite", "SqliteReopened", "Storage", "StorageReloaded"};
    return std::string(kinds[static_cast<int>(std::get<0>(info.param))]) + "_" +
           kCases[std::get<1>(info.param)].name;
}

// Five kinds times ten cases give 50 tests; a row added to kCases is picked up through its size.
INSTANTIATE_TEST_SUITE_P(AllStores, PrefStoreRules,
                         ::testing::Combine(::testing::Values(StoreKind::Memory, StoreKind::Sqlite,
                                                              StoreKind::SqliteReopened, StoreKind::Storage,
                                                              StoreKind::StorageReloaded),
                                            ::testing::Range<size_t>(0, kCases.size())),
                         CaseName);

TEST(PrefStoreDefaults, AbsentReadsZeroAndEmptyText) {
    test::TempDir dir;
    MemoryPrefStore memory;
    auto file = SqlitePrefStore::Open(dir.File("prefs.db"));
    // The casts give both list elements one pointer type, without which the loop's list could not
    // be deduced.
    for (PrefStore* store : {static_cast<PrefStore*>(&memory), static_cast<PrefStore*>(file.get())}) {
        EXPECT_EQ(store->GetInt("Mute"), 0);
        EXPECT_EQ(store->GetString("PlayerName"), "");
    }
}

TEST(PrefsFacade, ServesTheInstalledStore) {
    Prefs::UseMemory();
    Prefs::SetInt("Rank", 2);
    EXPECT_EQ(Prefs::GetInt("Rank"), 2);

    auto mine = std::make_unique<MemoryPrefStore>();
    mine->SetString("PlayerName", "Zed");
    // Taken before the move, which leaves mine null. It is used only while that store is
    // installed.
    MemoryPrefStore* raw = mine.get();
    // Use hands back the store it replaces with its data intact, so Rank is still 2 there while
    // the new store knows nothing of it.
    auto previous = Prefs::Use(std::move(mine));
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->GetInt("Rank"), 2);
    EXPECT_EQ(&Prefs::Current(), raw);
    EXPECT_FALSE(Prefs::HasKey("Rank"));
    EXPECT_EQ(Prefs::GetString("PlayerName"), "Zed");

    Prefs::SetString("Unlocked_head", "0");
    Prefs::DeleteKey("PlayerName");
    EXPECT_EQ(raw->GetString("Unlocked_head"), "0");
    EXPECT_FALSE(raw->HasKey("PlayerName"));
    Prefs::DeleteAll();
    EXPECT_EQ(raw->Count(), 0u);

    Prefs::UseMemory();
    EXPECT_FALSE(Prefs::HasKey("Unlocked_head"));
    Prefs::Use(nullptr);  // nothing installed: a fresh memory store serves
    EXPECT_EQ(Prefs::GetInt("Rank", 5), 5);
}

// A storage entry under a second spelling of a key's name (found by the fuzzer: a raw byte the
// store would write as %XX) is not ours: it must not bring a deleted or rewritten key back on
// the next visit.
TEST(StoragePrefStoreNames, OnlyTheWrittenNameOfAKeyIsRead) {
    auto storage = std::make_shared<MemoryPrefStorage>();
    const std::string prefix = StoragePrefStore::kPrefix;
    // Values carry their type as a first letter: "i1" reads back as the integer 1. %52 is the
    // escape for "R", so the second entry also spells Rank, and the third holds a raw byte 1 where
    // the store would write %01.
    storage->entries = {{prefix + "Rank", "i1"}, {prefix + "%52ank", "i2"}, {prefix + "Name\x01", "sOld"}};
    LogCapture log;
    {
        StoragePrefStore store(storage);
        EXPECT_EQ(store.GetInt("Rank"), 1);
        EXPECT_FALSE(store.HasKey("Name\x01"));
        EXPECT_TRUE(log.Contains("not one of ours", LogLevel::Warning));
        // If the odd spellings were accepted, the next visit could find Rank again as 2 after this
        // delete, or "Old" in place of the "New" written below.
        store.DeleteKey("Rank");
        store.SetString("Name\x01", "New");
    }
    // Built after the first store has gone out of scope, so its answers come from the shared
    // storage alone.
    const StoragePrefStore visit(storage);
    EXPECT_FALSE(visit.HasKey("Rank"));
    EXPECT_EQ(visit.GetString("Name\x01"), "New");
}

}  // namespace
}  // namespace eng
