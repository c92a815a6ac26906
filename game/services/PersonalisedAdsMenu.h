#pragma once
// The personalised-ads prompt: asked once on the first launch (from character selection) and
// again whenever the settings open it. The answer goes to the ads manager for the rest of the run;
// only the fact that the player answered is saved.
#include <string>

#include "game/ui/menus/BaseMenu.h"

namespace game {

class PersonalisedAdsMenu : public BaseMenu {
public:
    // The mediation service's privacy page (a build setting).
    std::string privacyPolicyUrl = "https://ads.example.com/privacy";

    PersonalisedAdsMenu() {
        type = MenuType::PersonalisedAds;
        isPopup = true;
    }
    // The answer buttons: true for yes, false for no.
    void Response(bool option);
    // Opens the privacy page; the prompt stays.
    void LearnMore();
    void Update() override { MyUpdate(); }
};

}  // namespace game
