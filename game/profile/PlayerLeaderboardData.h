#pragma once
// One leaderboard row. Each field maps by name to the field of a player's leaderboard document;
// the local leaderboard cache carries only playerName, weeklyScore, allTimeScore and costumeIDs.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct PlayerLeaderboardData {
    // The costume as its values' decimal texts: head, body, legs, character (empty: none known).
    std::vector<std::string> costumeIDs;
    std::string playerName;     // the name shown on the boards
    int64_t weeklyTier = 0;     // the player's weekly tier
    int64_t weeklyScore = 0;    // score of the running week
    int64_t allTimeScore = 0;   // score over all weeks
    int64_t lastWeekScore = 0;  // copied from the document at the weekly reset
    int64_t lastWeekTier = 0;
    int64_t lastWeekTierPosition = 0;
    int64_t lastWeekPosition = 0;
    bool isWeeklyReset = false;          // set by the weekly job on the database side
    int32_t allTimeLeaderboardRank = 0;  // rank on the platform's all-time board (not a document field)

    // Costume value i as an integer; 0 when the list is shorter or the text is not a number.
    int32_t CostumeID(size_t index) const;
};

}  // namespace game
