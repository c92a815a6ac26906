#pragma once
// What screens and the wallet ask of the front end's menu manager. The main-menu scene's menu
// manager registers itself here while it lives; mini-game scenes have none, and callers skip the
// request when Current() is null.
#include "game/ui/menus/MenuType.h"

namespace game {

class CurrencyManager;
class XpManager;

class MenuHost {
public:
    virtual ~MenuHost() = default;

    // The live menu manager, or null.
    static MenuHost* Current() { return current_; }
    // Registers (or, with null, clears) the live one; a second registration replaces the first.
    static void SetCurrent(MenuHost* host) { current_ = host; }

    // Opens a menu (dropped while a transition runs).
    virtual void AddNewMenu(MenuType type) = 0;
    // Closes the current menu with its animation.
    virtual void HideCurrentMenu() = 0;
    // Closes the current menu at once (a skipped reward animation).
    virtual void DisableCurrentMenu() = 0;
    // Offers the rate-us prompt a second later at ranks that are multiples of 4.
    virtual void CallRateusPopup() = 0;
    // Opens the rare or legendary outfit prompt when one is due.
    virtual void CheckOutfitPopup() = 0;
    // Opens the level-up screen when LevelUpMeta holds a pending reward.
    virtual void CheckLevelUp() = 0;
    // The main menu's XP manager, or null.
    virtual XpManager* GetXpManager() = 0;
    // The main menu's wallet, or null.
    virtual CurrencyManager* GetCurrencyManager() = 0;

private:
    static inline MenuHost* current_ = nullptr;
};

}  // namespace game
