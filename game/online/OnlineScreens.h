#pragma once
// The main menu's online screens: the leaderboards (on the main canvas), their tutorial, the
// weekly reward and the boards' no-internet and error popups (on the popup canvas).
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
    // The leaderboard tutorial, the weekly reward (paid into `wallet`), the no-internet popup and
    // the sign-in and error popup.
    static std::vector<eng::Ref<BaseMenu>> BuildPopups(eng::Transform& popups, CurrencyManager* wallet);
};

}  // namespace game
