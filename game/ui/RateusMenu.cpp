/*
 * Opens the store page when the player rates and logs how the popup was left; without an analytics
 * manager the events are dropped.
 */
#include "game/ui/RateusMenu.h"

#include "engine/device/Device.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/WebAddresses.h"
#include "game/ui/menus/MenuHost.h"

namespace game {
namespace {

void Log(const char* event) {
    if (AnalyticsManager* analytics = AnalyticsManager::instance.get()) analytics->LogCustomEvent(event);
}

}  // namespace

std::string RateusMenu::StorePage() const {
    return WebAddresses::StorePage(storeUrl.empty() ? WebAddresses::AppStore() : storeUrl,
                                   eng::Device::applicationIdentifier());
}

void RateusMenu::RateUs() {
    if (MenuHost* menus = MenuHost::Current()) menus->HideCurrentMenu();
    Log("RateUsClicked");
    eng::Device::OpenURL(StorePage());
}

// Runs for a close by RateUs too, so players who rated are in this count: subtract RateUsClicked
// to get the refusals.
void RateusMenu::Disable() {
    BaseMenu::Disable();
    Log("RateUsDeclined");
}

}  // namespace game
