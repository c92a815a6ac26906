#pragma once
// The tournament tracker's template object, shared by the mini-game scenes: the tracker with the
// game's reward and leaderboard score ranges.
#include "engine/core/Prefab.h"

namespace game {

eng::Prefab TournamentTrackerTemplate();

}  // namespace game
