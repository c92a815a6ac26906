#pragma once
// The leaderboard store's shared names: the state that comes with every board update, the
// document's field names and the tier constants.
#include <cstdint>

#include "game/profile/LeaderboardDictionary.h"

namespace game {

enum class LeaderboardReturnState { unauthenticated = 0, offline = 1, unknown = 2, success = 3 };

struct Constants {
    struct CloudStore {
        static constexpr const char* allTimeScore = "allTimeScore";
        static constexpr const char* weeklyScore = "weeklyScore";
        static constexpr const char* weeklyLeaderboardTier = "weeklyTier";
        static constexpr const char* lastWeekTier = "lastWeekTier";
        static constexpr const char* lastWeekTierPosition = "lastWeekTierPosition";
        static constexpr const char* lastWeekPosition = "lastWeekPosition";
        static constexpr const char* isWeeklyReset = "isWeeklyReset";
        static constexpr const char* lastWeekScore = "lastWeekScore";
        static constexpr const char* costumeIDs = "costumeIDs";
        static constexpr const char* playerName = "playerName";
    };
};

struct CloudStoreConst {
    static constexpr const char* collectionName = "Leaderboards";
    static constexpr int64_t DEFAULT_TIER = 10;
    static constexpr int64_t TIER_I = 1, TIER_II = 2, TIER_III = 3, TIER_IV = 4, TIER_V = 5;
    static constexpr int64_t TIER_VI = 6, TIER_VII = 7, TIER_VIII = 8, TIER_IX = 9, TIER_X = 10;
    static constexpr int WEEKLY_LEADERBOARD_MAX_COUNT = 50;
    static constexpr int ALL_TIME_LEADERBOARD_MAX_COUNT = 50;
};

// The three boards the store keeps, by key in the order received.
struct LeaderboardData {
    LeaderboardDictionary weeklyLeaderboardDict;        // key: document id
    LeaderboardDictionary allTimeSocialleaderboardDict;  // key: platform player id
    LeaderboardDictionary allTimeleaderboardDict;        // same shape as the weekly one; nothing fills it
};

}  // namespace game
