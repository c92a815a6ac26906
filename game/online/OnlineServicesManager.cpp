/*
 * Waits for a network connection, brings the partner components and the platform client up in a
 * fixed order inside one coroutine, then has the per-frame update send queued analytics at
 * intervals. The static instance decides which manager does the work, and without a default kit
 * the coroutine is not started at all. The started_ flag links the two halves: the coroutine sets
 * it last, and until then no upload time is counted.
 */
#include "game/online/OnlineServicesManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/device/Device.h"
#include "game/online/AuthController.h"
#include "game/online/CloudMessageInitializer.h"
#include "game/online/LeaderboardController.h"
#include "platform/analytics/QueuedAnalyticsService.h"
#include "platform/online/OnlineKit.h"

namespace game {

void OnlineServicesManager::Awake() {
    // A second manager stops here without a coroutine, so its started_ stays false and it does no
    // work.
    if (instance) return;
    instance = eng::Ref<OnlineServicesManager>(*this);
    if (!plat::OnlineKit::Default()) {
        // No backend in this build's settings: the game plays offline, as without internet.
        eng::Log::Info("Online services: no backend configured; leaderboards stay local");
        return;
    }
    initProcess = StartCoroutine(InitProcess(), "InitProcess");
}

void OnlineServicesManager::Update() {
    // The analytics batches queued on the device go to the backend's ingest now and then.
    if (!started_ || instance.get() != this) return;
    // Unscaled time keeps the interval in real seconds whatever the game's time scale is.
    sinceUpload_ += eng::Time::unscaledDeltaTime;
    if (sinceUpload_ < kAnalyticsUploadSeconds) return;
    sinceUpload_ = 0.0f;
    if (plat::OnlineKit* kit = plat::OnlineKit::Default())
        kit->analytics().UploadPending(eng::DataDirectory::File(platform::QueuedAnalyticsService::kFileName));
}

void OnlineServicesManager::OnDestroy() {
    // Only the registered manager clears the reference, so destroying a duplicate leaves the
    // working one in place.
    if (instance.get() == this) instance = {};
}

eng::Routine OnlineServicesManager::InitProcess() {
    // Asks again once per real second with no time limit; a device that stays offline never gets
    // past this loop.
    while (eng::Device::internetReachability() == eng::NetworkReachability::NotReachable)
        co_await eng::WaitForSecondsRealtime(1.0f);
    // The partners go first, so their Initialize calls have returned before either event is
    // raised.
    Init();
    InitGameServices();
    CheckAndFixDependencies();
    started_ = true;
    // The counter starts at 30 - 2 = 28, so Update reaches the 30-second mark about two seconds
    // later.
    sinceUpload_ = kAnalyticsUploadSeconds - 2.0f;  // the first upload soon after start-up
}

void OnlineServicesManager::Init() {
    authController = gameObject().GetComponent<AuthController>();
    leaderboardController = gameObject().GetComponent<LeaderboardController>();
    cloudMessageInitializer = gameObject().GetComponent<CloudMessageInitializer>();
    // Each partner is optional; one that is not on this object is skipped.
    if (authController) authController->Initialize();
    if (leaderboardController) leaderboardController->Initialize();
    if (cloudMessageInitializer) cloudMessageInitializer->Initialize();
    eng::Log::Info("Online services: initialisation done");
}

void OnlineServicesManager::InitGameServices() {
    plat::OnlineKit* kit = plat::OnlineKit::Default();
    if (!kit) return;
    plat::GameServicesConfig config;
    config.requestServerAuthCode = true;
    config.forceRefresh = false;
    kit->games().Initialize(config);
    kit->games().SetDebugLog(true);
    kit->games().Activate();
    eng::Log::Info("Online services: game services initialised");
    GameServicesInitAction.Invoke();
}

void OnlineServicesManager::CheckAndFixDependencies() {
    eng::Log::Info("Check and fix dependencies");
    // The result may arrive after this component has been destroyed, so the callback holds a Ref
    // and tests it before touching any member.
    eng::Ref<OnlineServicesManager> self(*this);
    plat::OnlineKit::CheckDependencies([self](std::string status) {
        if (!self) return;
        // Any status other than this exact text counts as a failure and is logged.
        if (status == "available") {
            eng::Log::Info("<color=orange> Debug: CheckAndFixDependencies completed. </color>");
            self->isCloudReady = true;
            self->cloudInitAction.Invoke(true);
        } else {
            eng::Log::Error("Could not resolve all online dependencies: {}", status);
            self->isCloudReady = false;
            self->cloudInitAction.Invoke(false);
        }
    });
}

}  // namespace game
