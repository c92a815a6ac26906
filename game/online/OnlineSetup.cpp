/*
 * Chooses the backend address, makes the default kit from it and attaches the online components to
 * the services object. The kit has to exist before the services manager is added, because that
 * manager's Awake gives up when it finds none.
 */
#include "game/online/OnlineSetup.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/prefs/DataDirectory.h"
#include "game/online/AuthController.h"
#include "game/online/CloudMessageInitializer.h"
#include "game/online/LeaderboardController.h"
#include "game/online/OnlineServicesManager.h"
#include "game/online/ResetBringer.h"
#include "platform/online/OnlineKit.h"

#ifndef PG_BACKEND_URL
#define PG_BACKEND_URL ""
#endif

namespace game {

std::string OnlineSetup::BackendUrl() {
    // A variable that is set but empty still wins over the build setting, and ConfigureKit then
    // makes no kit.
    if (const char* env = std::getenv("PARTYGAME_BACKEND")) return env;
    return PG_BACKEND_URL;
}

void OnlineSetup::ConfigureKit() {
    if (plat::OnlineKit::Default()) return;
    const std::string url = BackendUrl();
    if (url.empty()) return;
    // An address the device layer turns down leaves the kit unmade, just as an empty one does.
    if (!eng::Device::SetBackendAddress(url)) return;
    plat::OnlineKitSettings settings;
    settings.backendUrl = url;
    settings.statePath = eng::DataDirectory::File(plat::OnlineKit::kStateFileName);
    plat::OnlineKit::Configure(settings);
}

void OnlineSetup::AddTo(eng::GameObject& services, const std::vector<eng::Ref<eng::GameObject>>& resetList) {
    ConfigureKit();
    services.AddComponent<ResetBringer>().destroyableObjects = resetList;
    services.AddComponent<LeaderboardController>();
    services.AddComponent<AuthController>();
    auto& push = services.AddComponent<CloudMessageInitializer>();
    // Set before the manager is added, since the manager's coroutine is what later calls
    // Initialize on this component.
    push.notificationsPath = eng::DataDirectory::File("notifications.json");
    services.AddComponent<OnlineServicesManager>();
}

}  // namespace game
