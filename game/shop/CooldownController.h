#pragma once
// The watch-video cooldown of one shop tab. Its end is saved ("CooldownTime_" + tab), so it
// survives restarts; the countdown runs, once a second of real time, only while the shop is open.
// A saved end further ahead than the cooldown itself (the device clock was set back) counts as
// the whole cooldown left, never more.
#include <chrono>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/profile/TabType.h"

namespace game {

class OutfitsMenu;

class CooldownController : public eng::Component {
public:
    static constexpr std::chrono::seconds kCooldown{30 * 60};

    // ---- Scene configuration ----
    TabType tabType = TabType::head;

    // ---- State ----
    std::chrono::seconds remainingTime{0};
    std::chrono::seconds singleSecond{1};
    eng::Ref<OutfitsMenu> outfitMenu;
    bool isContinued = false;  // the countdown routine is running

    // On every enable of the shop: remembers it and reads the saved end.
    void Register(OutfitsMenu& menu);
    // Re-reads the saved end; true while some of the cooldown is left.
    bool HasRemainingTimeOnCooldown();
    // Saves now + the cooldown as the end and starts the countdown.
    void InitiateCooldown();
    // Starts the countdown unless it runs, and shows the time left.
    void ContinueCooldown();
    // Time left on the saved end, from 0 up to the whole cooldown.
    std::chrono::seconds SavedRemaining() const;

private:
    eng::Routine Countdown();
    void Show() const;
};

}  // namespace game
