#pragma once
// Rozeri Zirod's mini-game manager: one against one, a ball and a single goal. Whoever touched the
// ball last when it enters the goal scores; three goals end the round at once through the round
// controller's instant-win test, otherwise the higher score when the time runs out wins.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/GameplayState.h"
#include "game/core/MiniGameController.h"

namespace game {

class FootBall;

class SoccerManager : public MiniGameController {
public:
    static constexpr const char* kPlayerScoredText = "You Scored!";
    static constexpr const char* kOpponentScoredSuffix = " Scored!";

    int playerScore = 0;          // the player's goals this round
    int opponentScore = 0;        // the opponent's goals this round (contestant 1)
    eng::Ref<FootBall> footBall;  // the ball, held at the kick-off point until play starts (scene)
    // Raised after every goal with true for the player's goals (celebration effects listen).
    eng::Event<bool> GoalScored;

    // Before play the ball waits at the kick-off point.
    void Start() override;
    // "GO !!!": the round is in play, the round timer starts, the ball drops.
    void StartGamePlay() override;
    int GetPlayerScore() override { return playerScore; }
    // The round controller's state (InitialCountDown without a round controller).
    GameplayState GetStartSessionStatus() const;
    // One goal for the player (true) or the opponent: score, HUD, round score, pop-up.
    void UpdateScoreOnGamePlayHud(bool isPlayer);
    // The name the pop-up gives the opponent: the tournament's first opponent name.
    static std::string OpponentName();

private:
    std::string opponentScoredText_;  // the opponent's pop-up, kept so a goal in play allocates nothing
};

}  // namespace game
