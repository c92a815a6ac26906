#pragma once
// Pays the reward a screen has just recorded in the tournament tracker into the scene's wallet
// through the round HUD's CollectionFlow (the cash count, the skip button, the bursts, and the
// diamond count when there are diamonds).
#include <string>

#include "game/core/MiniGame.h"

namespace game {

class RewardCollection {
public:
    // Pays the tracker's last collection (roundCashEarned, and roundDiamondsEarned when includeDiamonds).
    static void Pay(bool includeDiamonds);
};

// "RozeriZirod", "DuveroVev", "VurizoDoroz", "DudurEdeZadir" (analytics event suffixes).
std::string MiniGameName(MiniGame miniGame);

}  // namespace game
