#pragma once
// The popup the leaderboard screen opens on a sign-in or unknown error: its message comes from
// VariousStateMeta::state, written before it opens. Its close button closes it through the menu manager.
#include <string>

#include "engine/core/Object.h"
#include "game/online/LeaderboardTypes.h"
#include "game/ui/menus/BaseMenu.h"

namespace eng {
class Label;
}

namespace game {

class VariousStatesMenu : public BaseMenu {
public:
    eng::Ref<eng::Label> errorText;  // the message for the state

    VariousStatesMenu() {
        type = MenuType::VariousStatesPopup;
        isPopup = true;
    }
    // The message shown for a state ("" for states that are not errors).
    static std::string MessageFor(LeaderboardReturnState state);
    void Enable() override;  // the base menu's, the slide-in sound and the message
    void Update() override { MyUpdate(); }
};

}  // namespace game
