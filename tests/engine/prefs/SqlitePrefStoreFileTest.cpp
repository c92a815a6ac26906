// Files the store cannot use: each is logged with its path, moved aside to "<name>.corrupt-<n>"
// (kept byte for byte for a later look) and replaced by a new store the game goes on with; the
// rows that can still be read from a damaged file of ours are carried into it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "tests/engine/prefs/TempDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using Outcome = SqlitePrefStore::Outcome;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAt(const std::string& path, size_t offset, const std::string& bytes) {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(offset));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Garbage(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& b : bytes) b = static_cast<char>(random() & 0xff);
    return bytes;
}

// A real store holding a few hundred keys (several pages), closed.
void MakeRealStore(const std::string& path) {
    auto store = SqlitePrefStore::Open(path);
    for (int i = 0; i < 300; ++i) store->SetString("k" + std::to_string(i), std::string(100, 'a' + i % 26));
    store->SetInt("Rank", 4);
}

// Runs sql on a plain SQLite database at path (not through the store).
void MakeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> make;
    bool keepsRows = false;  // every row of MakeRealStore is carried into the new store
};

const std::vector<BadFile> kBadFiles = {
    {"GarbageOverWholeStore",
     [](const std::string& path) {
         MakeRealStore(path);
         WriteAt(path, 0, Garbage(fs::file_size(path), 1));
     }},
    {"GarbageOverHeader",
     [](const std::string& path) {
         MakeRealStore(path);
         WriteAt(path, 0, Garbage(100, 2));
     },
     true},
    {"GarbageOverInnerPages",
     [](const std::string& path) {
         MakeRealStore(path);
         WriteAt(path, 4096, Garbage(fs::file_size(path) - 4096, 3));
     }},
    {"TruncatedStore",
     [](const std::string& path) {
         MakeRealStore(path);
         fs::resize_file(path, 5000);
     }},
    {"TextFile", [](const std::string& path) { std::ofstream(path) << "Rank=4\nPlayerName=Me\n"; }},
    {"ForeignDatabase",
     [](const std::string& path) { MakeDatabase(path, "CREATE TABLE scores (name TEXT, points INTEGER);"); }},
    {"UnstampedPrefsTable",
     [](const std::string& path) {
         MakeDatabase(path, "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER, value);");
     }},
    {"StampedWithWrongLayout",
     [](const std::string& path) {
         MakeDatabase(
             path,
             "CREATE TABLE prefs (name TEXT); PRAGMA application_id = 1346850918; PRAGMA user_version = 1;");
     }},
    {"NewerLayoutVersion",
     [](const std::string& path) {
         MakeDatabase(path,
                      "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER, value);"
                      "PRAGMA application_id = 1346850918; PRAGMA user_version = 7;");
     }},
    // Stands for an unreadable file: permission bits do not stop root, a directory stops everyone.
    {"DirectoryInItsPlace",
     [](const std::string& path) {
         fs::create_directory(path);
         std::ofstream(path + "/inside") << "x";
     }},
};

class UnusableFile : public ::testing::TestWithParam<size_t> {};

TEST_P(UnusableFile, IsLoggedMovedAsideAndReplaced) {
    test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    kBadFiles[GetParam()].make(path);
    const bool isFile = fs::is_regular_file(path);
    const std::string before = isFile ? ReadAll(path) : "";

    LogCapture log;
    auto store = SqlitePrefStore::Open(path);
    EXPECT_EQ(store->outcome(), Outcome::Replaced);
    const std::string aside = path + ".corrupt-1";
    EXPECT_EQ(store->movedAsideTo(), aside);
    EXPECT_TRUE(log.Contains(path, LogLevel::Error));
    EXPECT_TRUE(log.Contains(aside, LogLevel::Error));
    ASSERT_TRUE(fs::exists(aside));
    if (isFile) {
        EXPECT_TRUE(ReadAll(aside) == before) << "the bad file was not kept as it was";
    }

    // A store that works, holds what could be read and keeps what is written from now on.
    if (kBadFiles[GetParam()].keepsRows) {
        EXPECT_EQ(store->carriedOver(), 301u);
        EXPECT_EQ(store->GetInt("Rank"), 4);
        EXPECT_EQ(store->GetString("k299"), std::string(100, 'a' + 299 % 26));
    } else {
        EXPECT_EQ(store->carriedOver(), 0u);
        EXPECT_FALSE(store->HasKey("Rank"));
        EXPECT_FALSE(store->HasKey("k1"));
    }
    store->SetInt("Rank", 1);
    EXPECT_EQ(store->GetInt("Rank"), 1);
    store.reset();
    LogCapture reopenLog;
    auto reopened = SqlitePrefStore::Open(path);
    EXPECT_EQ(reopened->outcome(), Outcome::Opened);
    EXPECT_EQ(reopened->GetInt("Rank"), 1);
    EXPECT_EQ(reopenLog.Count(LogLevel::Warning) + reopenLog.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnusableFile, ::testing::Range<size_t>(0, kBadFiles.size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return kBadFiles[info.param].name;
                         });

TEST(SqlitePrefStoreFile, EmptyFileBecomesANewStore) {
    test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    std::ofstream(path).close();
    LogCapture log;
    auto store = SqlitePrefStore::Open(path);
    EXPECT_EQ(store->outcome(), Outcome::Created);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
}

TEST(SqlitePrefStoreFile, EarlierCopiesAreKept) {
    test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    std::ofstream(path + ".corrupt-1") << "first bad file";
    std::ofstream(path) << "second bad file";
    LogCapture log;
    auto store = SqlitePrefStore::Open(path);
    EXPECT_EQ(store->outcome(), Outcome::Replaced);
    EXPECT_EQ(store->movedAsideTo(), path + ".corrupt-2");
    EXPECT_EQ(ReadAll(path + ".corrupt-1"), "first bad file");
    EXPECT_EQ(ReadAll(path + ".corrupt-2"), "second bad file");
}

// A damaged file whose journal still holds recent writes: the journal goes aside with it and is
// never replayed into the new file by SQLite, but its committed rows are read and carried over.
TEST(SqlitePrefStoreFile, JournalOfADamagedFileGoesAsideWithIt) {
    test::TempDir dir;
    const std::string live = dir.File("live.db");
    const std::string path = dir.File("prefs.db");
    MakeRealStore(live);  // closed: everything is in the main file
    {
        auto store = SqlitePrefStore::Open(live);
        store->SetInt("Rank", 9);  // only in live.db-wal while the store stays open
        fs::copy_file(live, path);
        fs::copy_file(live + "-wal", path + "-wal");
    }
    WriteAt(path, 4096, Garbage(4096, 4));  // page 2 damaged, header still valid
    const std::string wal = ReadAll(path + "-wal");
    ASSERT_FALSE(wal.empty());

    LogCapture log;
    auto store = SqlitePrefStore::Open(path);
    EXPECT_EQ(store->outcome(), Outcome::Replaced);
    EXPECT_TRUE(ReadAll(path + ".corrupt-1-wal") == wal) << "the journal was not moved with its file";
    EXPECT_EQ(store->GetInt("Rank"), 9);  // the write that lived only in the journal
    // Page 2, the inner page at the top of the table, is lost with the rows it held; the leaves stay.
    EXPECT_GT(store->carriedOver(), 250u);
    EXPECT_LT(store->carriedOver(), 301u);
}

// A sound store that another process holds locked is not ours to move: this run goes on in memory
// and the file is there, intact, for the next launch.
TEST(SqlitePrefStoreFile, LockedStoreIsLeftAlone) {
    test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    MakeRealStore(path);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    {
        LogCapture log;
        auto store = SqlitePrefStore::Open(path);
        EXPECT_EQ(store->outcome(), Outcome::InMemory);
        EXPECT_TRUE(log.Contains(path, LogLevel::Error));
        EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
        store->SetInt("Rank", 1);  // this run's value, in memory only
    }
    sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    auto store = SqlitePrefStore::Open(path);
    EXPECT_EQ(store->outcome(), Outcome::Opened);
    EXPECT_EQ(store->GetInt("Rank"), 4);
}

TEST(SqlitePrefStoreFile, MissingDirectoryKeepsTheRunInMemory) {
    test::TempDir dir;
    const std::string path = dir.File("no/such/dir/prefs.db");
    LogCapture log;
    auto store = SqlitePrefStore::Open(path);
    EXPECT_EQ(store->outcome(), Outcome::InMemory);
    EXPECT_TRUE(log.Contains(path, LogLevel::Error));
    store->SetString("PlayerName", "Me");
    EXPECT_EQ(store->GetString("PlayerName"), "Me");
    EXPECT_FALSE(fs::exists(dir.File("no")));
}

}  // namespace
}  // namespace eng
