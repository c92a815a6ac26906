#pragma once
// The object that lives for the whole run beside the audio manager: it carries the ads manager,
// the analytics manager and the house ads' screen, and holds the reference through which the menu
// manager reaches the leaderboard store. The game splash switches it on; it keeps itself across
// scene loads. `resetList` names the objects a profile erase destroys before the start-up scene
// runs again (the online services fill it).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

namespace game {

class LeaderboardLink;

class PersistentServices : public eng::Component {
public:
    static inline eng::Ref<PersistentServices> instance;

    LeaderboardLink* leaderboardController = nullptr;  // none until the online services run
    std::vector<eng::Ref<eng::GameObject>> resetList;   // destroyed by ResetAndRestart

    void Awake() override;
    void OnDestroy() override;
    // Destroys every object of the reset list (this one included when listed) and loads the
    // start-up scene again.
    void ResetAndRestart();

    bool isDuplicate() const { return duplicate_; }

private:
    bool duplicate_ = false;
};

}  // namespace game
