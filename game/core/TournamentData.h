#pragma once
// The running tournament: its contestants in id order and whether it has a winner.
#include <memory>
#include <utility>
#include <vector>

#include "game/core/ContestantData.h"

namespace game {

struct TournamentData {
    using Contestants = std::vector<std::shared_ptr<ContestantData>>;

    // Becomes true when a contestant reaches two round wins; never goes back.
    bool isTournamentFinished = false;
    // The contestants in id order; empty (no list) when built from an empty array.
    Contestants contestants;

    TournamentData() = default;
    explicit TournamentData(Contestants array) : contestants(std::move(array)) {}
    // False when the tournament has no contestant list.
    bool HasContestants() const { return !contestants.empty(); }
};

}  // namespace game
