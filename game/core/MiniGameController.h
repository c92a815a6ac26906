#pragma once
// Base of the four mini-game managers (SoccerManager, DeadlySeaController, PinatapanicManager,
// PaintTheWorldManager). The round controller owns the start and end of a round; the manager owns
// the play itself and plugs in through these five operations (this order is their slot order).
#include "engine/core/Component.h"

namespace game {

class MiniGameController : public eng::Component {
public:
    // Called once when the round starts, after the count-down has been started: place the
    // contestants and show the starting scores. Default: nothing.
    virtual void Initialize() {}
    // Reserved: nothing calls it. Default: nothing.
    virtual void RestartGame() {}
    // Called at "GO !!!". Every manager first sets the round controller's state to
    // GameplayInProgress and calls its BeginGameplayTimer(), then does its own work.
    virtual void StartGamePlay() {}
    // The player's current score in the round. Default: 0.
    virtual int GetPlayerScore() { return 0; }
    // Reserved: nothing calls it. Default: 0.
    virtual int GetPlayerWinningScoreValue() { return 0; }
};

}  // namespace game
