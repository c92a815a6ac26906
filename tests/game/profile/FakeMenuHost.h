/*
 * Stands in as the current MenuHost while it lives, so code under test that asks for the current
 * host reaches it.
 */
#pragma once
// A menu manager stand-in for tests: records what screens ask of it, in order.
#include <string>
#include <vector>

#include "game/ui/menus/MenuHost.h"

namespace game {

class FakeMenuHost : public MenuHost {
public:
    // Destruction sets the current host to null, whichever host was registered, so keep only one
    // alive at a time.
    FakeMenuHost() { MenuHost::SetCurrent(this); }
    ~FakeMenuHost() override { MenuHost::SetCurrent(nullptr); }

    // The type is recorded as its enum number, as in "AddNewMenu(3)".
    void AddNewMenu(MenuType type) override { calls.push_back("AddNewMenu(" + std::to_string(static_cast<int>(type)) + ")"); }
    void HideCurrentMenu() override { calls.push_back("HideCurrentMenu"); }
    void DisableCurrentMenu() override { calls.push_back("DisableCurrentMenu"); }
    void CallRateusPopup() override { calls.push_back("CallRateusPopup"); }
    void CheckOutfitPopup() override { calls.push_back("CheckOutfitPopup"); }
    void CheckLevelUp() override { calls.push_back("CheckLevelUp"); }
    XpManager* GetXpManager() override { return xp; }
    CurrencyManager* GetCurrencyManager() override { return wallet; }

    std::vector<std::string> calls;
    // Borrowed from the test and null until set.
    XpManager* xp = nullptr;
    CurrencyManager* wallet = nullptr;
};

}  // namespace game
