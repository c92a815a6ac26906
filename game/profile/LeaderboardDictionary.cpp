/*
 * Keeps the rows in a vector and finds a key by comparing from the front, so a lookup takes longer
 * as the board grows. Set looks for the key first, which keeps keys unique. Pointers from Find
 * point into the vector: adding or removing a row can invalidate them.
 */
#include "game/profile/LeaderboardDictionary.h"

#include <algorithm>

namespace game {

void LeaderboardDictionary::Set(const std::string& key, PlayerLeaderboardData row) {
    if (PlayerLeaderboardData* existing = Find(key)) {
        *existing = std::move(row);
        return;
    }
    entries_.emplace_back(key, std::move(row));
}

const PlayerLeaderboardData* LeaderboardDictionary::Find(const std::string& key) const {
    for (const Entry& entry : entries_) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

PlayerLeaderboardData* LeaderboardDictionary::Find(const std::string& key) {
    for (Entry& entry : entries_) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

bool LeaderboardDictionary::Remove(const std::string& key) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (it == entries_.end()) return false;
    // Later rows move up one place, so their At indexes drop by one.
    entries_.erase(it);
    return true;
}

}  // namespace game
