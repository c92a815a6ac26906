#pragma once
// On the main menu, grants the experience of a tournament the player just finished.
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class ResultsManager : public eng::Component {
public:
    int32_t roundWinReward = 0;    // XP of a completed tournament (scene: the economy's tournamentXp)
    int32_t earnedReward = 0;      // the amount granted last

    // When a tournament was completed: grants roundWinReward through the XP manager and clears the flag.
    void CheckToShowResult();
};

}  // namespace game
