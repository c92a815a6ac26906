#pragma once
// Leaderboard rows by key (a document id or a platform player id), kept in the order in which the
// keys were first added: the boards and the local cache list their rows in that order.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "game/profile/PlayerLeaderboardData.h"

namespace game {

class LeaderboardDictionary {
public:
    using Entry = std::pair<std::string, PlayerLeaderboardData>;

    // Adds a row under a new key at the end, or replaces the row of an existing key in its place.
    void Set(const std::string& key, PlayerLeaderboardData row);
    // The row of a key, or nullptr when the key is absent.
    const PlayerLeaderboardData* Find(const std::string& key) const;
    PlayerLeaderboardData* Find(const std::string& key);
    bool ContainsKey(const std::string& key) const { return Find(key) != nullptr; }
    // Removes a key; returns false when it was absent.
    bool Remove(const std::string& key);
    void Clear() { entries_.clear(); }

    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    // The i-th row in insertion order (i < Count()).
    const Entry& At(size_t index) const { return entries_[index]; }

    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace game
