/*
 * Keeps the score of the soccer round and passes each goal on. StartGamePlay moves the shared
 * round controller into play and releases the ball that Start held; later goals arrive in
 * UpdateScoreOnGamePlayHud, which updates the count, the HUD and the pop-up before it raises
 * GoalScored. The round state itself is kept in the round controller, not here.
 */
#include "game/minigames/soccer/SoccerManager.h"

#include "engine/core/Log.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/TournamentTracker.h"
#include "game/minigames/soccer/FootBall.h"
#include "game/ui/AudioManager.h"

namespace game {

void SoccerManager::Start() {
    if (footBall) footBall->HoldForKickOff();
}

void SoccerManager::StartGamePlay() {
    if (auto& round = MiniGameCommonController::instance) {
        // The state changes before the kick-off, so the ball is released into a round already in
        // play.
        round->SetGameState(GameplayState::GameplayInProgress);
        round->BeginGameplayTimer();
    }
    if (footBall) footBall->KickOff();
}

GameplayState SoccerManager::GetStartSessionStatus() const {
    const auto& round = MiniGameCommonController::instance;
    return round ? round->GetGameplayState() : GameplayState::InitialCountDown;
}

std::string SoccerManager::OpponentName() {
    const auto& tracker = TournamentTracker::instance;
    if (tracker && !tracker->aiNames.empty()) return tracker->aiNames.front();
    return "Opponent";
}

void SoccerManager::UpdateScoreOnGamePlayHud(bool isPlayer) {
    auto& round = MiniGameCommonController::instance;
    if (isPlayer) {
        if (AudioManager::instance) AudioManager::instance->PlayOneShot(ClipType::scorePoint);
        ++playerScore;
        if (round) {
            round->DisplayScore(true, playerScore, 1);
            round->PointScored(kPlayerScoredText, false);
        }
    } else {
        ++opponentScore;
        if (round) {
            round->DisplayScore(false, opponentScore, 1);
            const auto& tracker = TournamentTracker::instance;
            const bool named = tracker && !tracker->aiNames.empty();
            // Assigning into the member reuses the capacity it has gained from earlier goals.
            opponentScoredText_.assign(named ? std::string_view(tracker->aiNames.front()) : std::string_view("Opponent"));
            opponentScoredText_.append(kOpponentScoredSuffix);
            round->PointScored(opponentScoredText_, true);
        }
    }
    eng::Log::Info("Goal: {} {} - {}", isPlayer ? "player" : "opponent", playerScore, opponentScore);
    // Raised last, so listeners read the new totals: GoalCelebration compares opponentScore with
    // the winning count to leave out the confetti.
    GoalScored.Invoke(isPlayer);
}

}  // namespace game
