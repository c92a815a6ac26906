/*
 * Keeps a score per contestant, written from outside through SetScore, and passes scores, the play
 * state and the timer start on to the current round controller when there is one.
 */
#include "tools/scenes/ScriptedMiniGame.h"

#include "game/core/MiniGameCommonController.h"

namespace game {

void ScriptedMiniGame::Initialize() {
    ++initializeCalls;
    scores.assign(static_cast<size_t>(contestants), startingScore);
    for (int i = 0; i < contestants; ++i) SetScore(i, startingScore);
}

void ScriptedMiniGame::StartGamePlay() {
    ++startGamePlayCalls;
    if (auto* round = MiniGameCommonController::instance.get()) {
        round->SetGameState(GameplayState::GameplayInProgress);
        round->BeginGameplayTimer();
    }
}

int ScriptedMiniGame::GetPlayerScore() { return scores.empty() ? startingScore : scores[0]; }

void ScriptedMiniGame::SetScore(int contestant, int score) {
    if (contestant < 0) return;
    // An index past the end grows the list and fills the gap with startingScore: with two scores,
    // setting contestant 3 makes four entries and leaves index 2 at the starting value.
    if (static_cast<size_t>(contestant) >= scores.size()) scores.resize(static_cast<size_t>(contestant) + 1, startingScore);
    scores[static_cast<size_t>(contestant)] = score;
    if (auto* round = MiniGameCommonController::instance.get()) round->DisplayScore(contestant == 0, score, contestant);
}

void ScriptedMiniGame::moveposition(float newDepth) {
    depth = newDepth;
    ++movepositionCalls;
}

}  // namespace game
