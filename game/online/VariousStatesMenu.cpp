/*
 * Turns the state left in VariousStateMeta into the popup's text each time the popup is enabled.
 */
#include "game/online/VariousStatesMenu.h"

#include "engine/ui/Label.h"
#include "game/online/VariousStateMeta.h"
#include "game/ui/AudioManager.h"

namespace game {

std::string VariousStatesMenu::MessageFor(LeaderboardReturnState state) {
    switch (state) {
        case LeaderboardReturnState::unauthenticated:
            return "USER NOT SIGNED IN!";
        case LeaderboardReturnState::unknown:
            return "UNKONWN STATE RETURNED";
        // Every other state gives an empty text, which Enable still writes, so an earlier message
        // does not linger.
        default:
            return "";
    }
}

void VariousStatesMenu::Enable() {
    BaseMenu::Enable();
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(ClipType::iconSlideIn);
    if (eng::Label* label = errorText.get()) label->text = MessageFor(VariousStateMeta::state);
}

}  // namespace game
