/*
 * Counts one tab's video cooldown down from an end time kept in the save data. Register must come
 * first, because the routine runs on the menu and reports back to it through UpdateCooldownTime
 * and EndCooldown. InitiateCooldown saves a new end, while ContinueCooldown picks up the saved
 * one.
 */
#include "game/shop/CooldownController.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "game/profile/SavingManager.h"
#include "game/profile/WallClock.h"
#include "game/shop/OutfitsMenu.h"

namespace game {

std::chrono::seconds CooldownController::SavedRemaining() const {
    // The cast drops fractions, so 59.9 seconds left reads 59; an end already past is negative and
    // clamps to 0.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(SavingManager::GetCooldownSavedTime(tabType) - WallClock::Now());
    return std::clamp(left, std::chrono::seconds{0}, kCooldown);
}

void CooldownController::Register(OutfitsMenu& menu) {
    outfitMenu = eng::Ref<OutfitsMenu>(menu);
    remainingTime = SavedRemaining();
    singleSecond = std::chrono::seconds{1};
    // Cleared so that the next ContinueCooldown starts a routine on this menu.
    isContinued = false;
}

bool CooldownController::HasRemainingTimeOnCooldown() {
    remainingTime = SavedRemaining();
    return remainingTime > std::chrono::seconds{0};
}

void CooldownController::InitiateCooldown() {
    SavingManager::SetCooldownTime(WallClock::Now() + kCooldown, tabType);
    if (OutfitsMenu* menu = outfitMenu.get()) {
        menu->StopCoroutine("Countdown_" + std::string(TabTypeName(tabType)));  // one countdown per tab
        isContinued = false;
        menu->StartCoroutine(Countdown(), "Countdown_" + std::string(TabTypeName(tabType)));
    }
}

void CooldownController::ContinueCooldown() {
    if (!isContinued)
        if (OutfitsMenu* menu = outfitMenu.get()) menu->StartCoroutine(Countdown(), "Countdown_" + std::string(TabTypeName(tabType)));
    Show();
}

void CooldownController::Show() const {
    if (OutfitsMenu* menu = outfitMenu.get()) {
        // 1799 seconds left is shown as 29 and 59.
        const auto total = std::max<long long>(0, remainingTime.count());
        menu->UpdateCooldownTime(static_cast<int>(total / 60), static_cast<int>(total % 60), tabType);
    }
}

eng::Routine CooldownController::Countdown() {
    isContinued = true;
    // Starts from the saved end; after that each wait takes off one second without reading it
    // again.
    remainingTime = SavedRemaining();
    while (true) {
        Show();
        if (remainingTime <= std::chrono::seconds{0}) {
            if (OutfitsMenu* menu = outfitMenu.get()) menu->EndCooldown(tabType);
            isContinued = false;
            co_return;
        }
        co_await eng::WaitForSecondsRealtime(1.0f);
        remainingTime -= singleSecond;
    }
}

}  // namespace game
