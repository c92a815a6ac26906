#pragma once
// Puts the online services on the run-wide services object (the game splash calls this) and
// makes the online clients from the build's settings: the backend address comes from the
// PARTYGAME_BACKEND environment variable, else from the build setting PG_BACKEND_URL; with
// neither the game plays with local leaderboards only.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

namespace game {

struct OnlineSetup {
    // The configured backend address ("" when none).
    static std::string BackendUrl();
    // Makes the default online clients once per process (kept across restarts from scene 0).
    static void ConfigureKit();
    // Adds the reset list, the leaderboard store, the sign-in controller, push messaging and the
    // services manager (last, so its start finds the others) to `services`.
    static void AddTo(eng::GameObject& services, const std::vector<eng::Ref<eng::GameObject>>& resetList);
};

}  // namespace game
