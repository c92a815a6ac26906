/*
 * Passes the player's answer to the ads manager, notes in the prefs that the prompt was answered,
 * and closes it.
 */
#include "game/services/PersonalisedAdsMenu.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefStore.h"
#include "game/services/AdsManager.h"
#include "game/ui/menus/MenuHost.h"

namespace game {

namespace {
constexpr const char* kRespondedKey = "ADSPERSONALIZATIONRESPONDED";
}

// Without an ads manager nothing is recorded, so the answered flag never stands without a
// delivered answer; the menu closes either way.
void PersonalisedAdsMenu::Response(bool option) {
    if (AdsManager* ads = AdsManager::instance.get()) {
        ads->SetConsent(option);
        eng::Prefs::SetInt(kRespondedKey, 1);
    }
    eng::Log::Info("Personalised ads: {}", option ? "yes" : "no");
    if (MenuHost* menus = MenuHost::Current()) menus->HideCurrentMenu();
}

void PersonalisedAdsMenu::LearnMore() { eng::Device::OpenURL(privacyPolicyUrl); }

}  // namespace game
