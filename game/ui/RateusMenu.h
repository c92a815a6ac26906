#pragma once
// The rate-us popup, offered by the menu manager at ranks that are multiples of 4. Rating closes
// it and opens the game's page in the app store; every close, however it came, counts as declined
// first ("RateUsDeclined", then "RateUsClicked" when the player chose to rate).
#include <string>

#include "game/ui/menus/BaseMenu.h"

namespace game {

class RateusMenu : public BaseMenu {
public:
    // The store's app-details address (a build setting; empty: WebAddresses::AppStore()); the page
    // opened is this with id=<application identifier>.
    std::string storeUrl;

    RateusMenu() {
        type = MenuType::RateusPopup;
        isPopup = true;
    }
    // The rate button.
    void RateUs();
    // The address RateUs opens.
    std::string StorePage() const;

    void Disable() override;
    void Update() override { MyUpdate(); }
};

}  // namespace game
