/*
 * Wraps the making of the tournament tracker object in a prefab: the lambda creates it under the
 * parent it is given, adds its components in a fixed order and returns it.
 */
#include "game/scenes/TournamentTrackerTemplate.h"

#include "engine/core/GameObject.h"
#include "game/core/TournamentEconomy.h"
#include "game/core/TournamentTracker.h"
#include "game/scenes/OpponentCostumeContrast.h"

namespace game {

eng::Prefab TournamentTrackerTemplate() {
    return eng::Prefab{"TournamentTracker", [](eng::Transform* parent) -> eng::GameObject& {
                           eng::GameObject& go = eng::GameObject::Create("TournamentTracker", parent);
                           auto& tracker = go.AddComponent<TournamentTracker>();
                           // The economy sets up the tracker before anything else joins the
                           // object.
                           TournamentEconomy::Get().ApplyTo(tracker);
                           // After the tracker, so it sees the costumes the tracker drew.
                           go.AddComponent<OpponentCostumeContrast>();
                           return go;
                       }};
}

}  // namespace game
