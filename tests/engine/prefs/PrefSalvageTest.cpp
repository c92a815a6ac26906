// A damaged store keeps what can still be read: flipped bytes cost the rows on the pages they hit,
// not the whole profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <variant>

#include "engine/prefs/PrefSalvage.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "tests/engine/prefs/TempDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<int32_t, std::string>;

// A profile-sized store and then some: integers, short texts and a few texts long enough to spill
// onto overflow pages (the leaderboard caches do), closed so everything is in the main file.
std::map<std::string, Value> MakeStore(const std::string& path) {
    std::map<std::string, Value> written;
    auto store = SqlitePrefStore::Open(path);
    std::mt19937 random(99);
    for (int i = 0; i < 3000; ++i) {
        const std::string key = "key" + std::to_string(i);
        if (i % 2 == 0) {
            const auto value = static_cast<int32_t>(random());
            store->SetInt(key, value);
            written[key] = value;
        } else {
            const std::string value(10 + random() % 50, static_cast<char>('a' + i % 26));
            store->SetString(key, value);
            written[key] = value;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const std::string key = "Cache" + std::to_string(i);
        const std::string value(9000 + 1000 * i, static_cast<char>('A' + i));
        store->SetString(key, value);
        written[key] = value;
    }
    return written;
}

void Flip(const std::string& path, size_t offset, char mask) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekg(static_cast<std::streamoff>(offset));
    char byte = 0;
    file.get(byte);
    file.seekp(static_cast<std::streamoff>(offset));
    file.put(static_cast<char>(byte ^ mask));
}

struct Survivors {
    size_t intact = 0;    // read back exactly as written
    size_t changed = 0;   // present with another value (a flip inside the value itself)
    size_t invented = 0;  // keys that were never written
};

Survivors Count(PrefStore& store, const std::map<std::string, Value>& written, size_t carried,
                SqlitePrefStore::Outcome outcome) {
    Survivors s;
    for (const auto& [key, value] : written) {
        if (!store.HasKey(key)) continue;
        const bool same =
            std::holds_alternative<int32_t>(value)
                ? store.TypeOf(key) == PrefType::Int && store.GetInt(key) == std::get<int32_t>(value)
                : store.TypeOf(key) == PrefType::Text && store.GetString(key) == std::get<std::string>(value);
        ++(same ? s.intact : s.changed);
    }
    // A replaced store holds only what was carried over: anything beyond the written keys is invented.
    if (outcome == SqlitePrefStore::Outcome::Replaced) s.invented = carried - (s.intact + s.changed);
    return s;
}

// Twenty bytes flipped anywhere in the file, header included, for a few seeds.
class TwentyFlippedBytes : public ::testing::TestWithParam<unsigned> {};

TEST_P(TwentyFlippedBytes, CostOnlyTheRowsOnThePagesTheyHit) {
    test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    const auto written = MakeStore(path);
    const size_t size = fs::file_size(path);
    std::mt19937 random(GetParam());
    for (int i = 0; i < 20; ++i) Flip(path, random() % size, static_cast<char>(1 + random() % 255));

    auto store = SqlitePrefStore::Open(path);
    ASSERT_TRUE(store->outcome() == SqlitePrefStore::Outcome::Opened ||
                store->outcome() == SqlitePrefStore::Outcome::Replaced);
    const Survivors s = Count(*store, written, store->carriedOver(), store->outcome());
    // Each flip can at worst cost one page (about 130 of these rows), or change one value or key.
    EXPECT_GE(s.intact, written.size() - 20 * 130) << "seed " << GetParam();
    EXPECT_LE(s.changed + s.invented, 20u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TwentyFlippedBytes, ::testing::Values(1u, 2u, 3u, 4u));

// The file header and the top of the table (its first pages) overwritten: SQLite cannot read the
// file at all, yet every row on the pages beyond comes back, long texts through their overflow pages.
TEST(PrefSalvage, ADestroyedHeaderAndTableTopKeepTheRowsOnEveryOtherPage) {
    test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    const auto written = MakeStore(path);
    {
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        const std::string noise(2 * 4096, '\x5a');
        file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }

    auto store = SqlitePrefStore::Open(path);
    ASSERT_EQ(store->outcome(), SqlitePrefStore::Outcome::Replaced);
    const Survivors s = Count(*store, written, store->carriedOver(), store->outcome());
    EXPECT_GE(s.intact, written.size() - 200);
    EXPECT_EQ(s.changed, 0u);
    EXPECT_EQ(s.invented, 0u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(store->GetString("Cache" + std::to_string(i)).size(), size_t(9000 + 1000 * i));
}

// Bytes that are no database at all give no rows and no crash.
TEST(PrefSalvage, NoiseGivesNoRows) {
    std::mt19937 random(5);
    std::string noise(64 * 1024, '\0');
    for (auto& b : noise) b = static_cast<char>(random());
    EXPECT_TRUE(PrefSalvage::Parse(noise, noise).rows.empty());
    EXPECT_TRUE(PrefSalvage::Parse("", "").rows.empty());
}

}  // namespace
}  // namespace eng
