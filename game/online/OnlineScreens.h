#pragma once
// The main menu's online screens: the leaderboards (on the main canvas), their tutorial and the
// weekly reward (on the popup canvas).
#include <vector>

#include "engine/core/Object.h"

namespace eng {
class Transform;
}

namespace game {

class BaseMenu;
class CurrencyManager;

struct OnlineScreens {
    // The leaderboards, under the header and the title bar (build it before them).
    static BaseMenu& BuildLeaderboard(eng::Transform& canvas);
    // The leaderboard tutorial and the weekly reward, paid into `wallet`.
    static std::vector<eng::Ref<BaseMenu>> BuildPopups(eng::Transform& popups, CurrencyManager* wallet);
};

}  // namespace game
