// The leaderboard cache texts ("LeaderboardCache", "AllTimeLeaderboardCache").
// Input: a mode byte (bit 0: weekly board; bit 1: rows rather than a text), then either a cache
// text, or rows as pieces cut at 0xFF: key, name, score, four costume values per row.
// Beyond not crashing:
//  - a text that parses, written back and read again, writes back to the same text and rows;
//  - rows of any bytes written as a cache read back as exactly those rows;
//  - a damaged row in a cache never changes the other rows;
//  - Unescape undoes Escape for every text.
#include <string>
#include <vector>

#include "fuzz/game/FuzzCheck.h"
#include "game/profile/LeaderboardCacheText.h"

namespace {

using game::LeaderboardCacheText;
using game::LeaderboardDictionary;
using game::PlayerLeaderboardData;

// What the cache text carries of a row, as the writer puts it down.
bool SameCarried(const PlayerLeaderboardData& a, const PlayerLeaderboardData& b, bool weekly) {
    if (a.playerName != b.playerName) return false;
    if (weekly ? a.weeklyScore != b.weeklyScore : a.allTimeScore != b.allTimeScore) return false;
    if (!weekly) return true;
    for (size_t i = 0; i < 4; ++i) {
        const std::string ca = i < a.costumeIDs.size() ? a.costumeIDs[i] : "0";
        const std::string cb = i < b.costumeIDs.size() ? b.costumeIDs[i] : "0";
        if (ca != cb) return false;
    }
    return true;
}

bool SameRows(const LeaderboardDictionary& a, const LeaderboardDictionary& b, bool weekly) {
    if (a.Count() != b.Count()) return false;
    for (size_t i = 0; i < a.Count(); ++i)
        if (a.At(i).first != b.At(i).first || !SameCarried(a.At(i).second, b.At(i).second, weekly))
            return false;
    return true;
}

int64_t ScoreOf(std::string_view piece) {
    uint64_t bits = 0;
    for (char c : piece) bits = bits * 131 + static_cast<uint8_t>(c);
    return static_cast<int64_t>(bits);
}

void CheckText(std::string_view text, bool weekly) {
    const LeaderboardDictionary rows = LeaderboardCacheText::Parse(text, weekly);
    const std::string written = LeaderboardCacheText::Build(rows, weekly);
    const LeaderboardDictionary again = LeaderboardCacheText::Parse(written, weekly);
    FUZZ_CHECK(SameRows(rows, again, weekly));
    FUZZ_CHECK(LeaderboardCacheText::Build(again, weekly) == written);
}

void CheckRows(fuzz::Input& in, bool weekly) {
    LeaderboardDictionary rows;
    std::vector<std::string> order;
    while (!in.Empty() && rows.Count() < 4) {
        PlayerLeaderboardData row;
        const std::string key(in.Piece('\xFF'));
        row.playerName = std::string(in.Piece('\xFF'));
        (weekly ? row.weeklyScore : row.allTimeScore) = ScoreOf(in.Piece('\xFF'));
        if (weekly)
            for (int i = 0; i < 4; ++i) row.costumeIDs.emplace_back(in.Piece('\xFF'));
        FUZZ_CHECK(LeaderboardCacheText::Unescape(LeaderboardCacheText::Escape(key)) == key);
        FUZZ_CHECK(LeaderboardCacheText::Unescape(LeaderboardCacheText::Escape(row.playerName)) ==
                   row.playerName);
        rows.Set(key, std::move(row));
    }
    const std::string text = LeaderboardCacheText::Build(rows, weekly);
    FUZZ_CHECK(SameRows(LeaderboardCacheText::Parse(text, weekly), rows, weekly));
    if (rows.Count() < 2) return;

    // Damage the second row's item with whatever bytes are left (a row ends at "|", so the
    // damage keeps to its row when it holds none).
    std::string damage(in.Rest());
    std::erase(damage, '|');
    std::string damaged;
    size_t item = 0;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t bar = text.find('|', start);
        const size_t end = bar == std::string::npos ? text.size() : bar;
        damaged += item == 1 ? damage : text.substr(start, end - start);
        if (bar == std::string::npos) break;
        damaged += '|';
        start = bar + 1;
        ++item;
    }
    const LeaderboardDictionary read = LeaderboardCacheText::Parse(damaged, weekly);
    const LeaderboardDictionary claimed = LeaderboardCacheText::Parse(damage, weekly);
    for (size_t i = 0; i < rows.Count(); ++i) {
        if (i == 1) continue;
        const auto& [key, row] = rows.At(i);
        if (claimed.ContainsKey(key)) continue;  // the damaged row took this key over
        const PlayerLeaderboardData* found = read.Find(key);
        FUZZ_CHECK(found != nullptr && SameCarried(*found, row, weekly));
    }
    FUZZ_CHECK(read.Count() <= rows.Count());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    fuzz::Input in(data, size);
    const uint8_t mode = in.Byte();
    const bool weekly = (mode & 1) != 0;
    if (mode & 2)
        CheckRows(in, weekly);
    else
        CheckText(in.Rest(), weekly);
    return 0;
}
