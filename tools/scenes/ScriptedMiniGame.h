#pragma once
// A stand-in mini-game for the round controller's and the HUD's tests and screenshots: no play of
// its own, its contestants' scores are set from outside (SetScore), and it reports remaining
// contestants and play-piece depth like the mini-games that have them. Not one of the four games.
#include <vector>

#include "game/core/LeadingScoreSource.h"
#include "game/core/MiniGameController.h"
#include "game/core/PlayPiecesDepth.h"
#include "game/core/SurvivorCount.h"

namespace game {

class ScriptedMiniGame : public MiniGameController, public SurvivorCount, public PlayPiecesDepth, public LeadingScoreSource {
public:
    int contestants = 2;     // N
    int startingScore = 0;   // every contestant's score when the round starts (Duvero Vev: 5 lives)
    int playersCount = 4;    // contestants still in (read by the Duvero Vev early end)
    std::vector<int> scores; // current score per contestant; 0 is the player

    int initializeCalls = 0;     // times Initialize ran
    int startGamePlayCalls = 0;  // times StartGamePlay ran
    float depth = 0.0f;          // last depth given to moveposition
    int movepositionCalls = 0;

    // Shows every contestant's starting score.
    void Initialize() override;
    // Play starts: the round's state becomes GameplayInProgress and its timer begins.
    void StartGamePlay() override;
    int GetPlayerScore() override;

    // A contestant's new total, shown and stored through the round controller.
    void SetScore(int contestant, int score);

    int GetPlayersCount() const override { return playersCount; }
    // Who leads, as a test sets it (the HUD pulses only a leader's score in Dudur ede Zadir).
    std::vector<bool> leading;
    bool LeadingScore(int index) override { return index >= 0 && index < static_cast<int>(leading.size()) && leading[static_cast<size_t>(index)]; }
    void moveposition(float newDepth) override;
};

}  // namespace game
