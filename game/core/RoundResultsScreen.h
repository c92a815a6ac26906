#pragma once
// What the HUD asks of the round results screen (ResultScreenUI): lay out its rows as soon as the
// round ends, open, and list the contestants. The results screen implements it.
#include "game/core/HudScreen.h"
#include "game/core/TournamentData.h"

namespace game {

class RoundResultsScreen : public HudScreen {
public:
    // Hides the second row group and tightens the spacing when there are only two contestants.
    virtual void ManageContestantRows() = 0;
    // Fills the rows from the tournament's contestants and announces the round winner.
    virtual void ManageResultContestants(const TournamentData::Contestants& contestants) = 0;
};

}  // namespace game
