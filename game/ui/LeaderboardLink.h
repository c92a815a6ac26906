#pragma once
// What the front end needs of the leaderboard store: where the weekly reward stands and where the
// player's costume goes. The online services implement it and hand it to the persistent services
// object; until they run there is none, and the menu manager skips what needs it.
#include <cstdint>

#include "game/characters/OutFitAndCharacterIDs.h"

namespace game {

class LeaderboardLink {
public:
    virtual ~LeaderboardLink() = default;
    // The week closed since the player's last visit, and the player's place in its tier.
    virtual bool IsWeeklyReset() const = 0;
    virtual int64_t LastWeekTierPosition() const = 0;
    // The costume the boards show for the player.
    virtual void SetUserCostumeIDs(const OutFitAndCharacterIDs& ids) = 0;
};

// Hand-over records of the weekly reward screen.
struct LeaderboardRewardMeta {
    static inline int64_t rankThisWeek = 0;  // the player's place in last week's tier
};
struct RewardMeta {
    static inline bool isRewardGiven = false;  // the weekly reward screen was opened in this run
};

}  // namespace game
