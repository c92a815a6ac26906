#pragma once
// The hand-over to the sign-in and error popup: the leaderboard screen writes the state of the
// board update that failed before it opens the popup.
#include "game/online/LeaderboardTypes.h"

namespace game {

struct VariousStateMeta {
    static inline LeaderboardReturnState state = LeaderboardReturnState::unknown;
};

}  // namespace game
