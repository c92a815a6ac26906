#include "game/scenes/TournamentTrackerTemplate.h"

#include "engine/core/GameObject.h"
#include "game/core/TournamentTracker.h"

namespace game {

eng::Prefab TournamentTrackerTemplate() {
    return eng::Prefab{"TournamentTracker", [](eng::Transform* parent) -> eng::GameObject& {
                           eng::GameObject& go = eng::GameObject::Create("TournamentTracker", parent);
                           auto& tracker = go.AddComponent<TournamentTracker>();
                           tracker.roundCashWon_Arr = {40, 61};
                           tracker.tournamentWonCash_Arr = {250, 401};
                           tracker.tournamentLostCash_Arr = {80, 121};
                           tracker.tournamentWinScores_Arr = {90, 121};
                           tracker.tournamentLossScores_Arr = {20, 41};
                           return go;
                       }};
}

}  // namespace game
