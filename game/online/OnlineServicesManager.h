#pragma once
// Starts the online services once per run, as soon as the device is online: the sign-in
// controller, the leaderboard store and push messaging are initialised, then the game-services
// platform client is set up (GameServicesInitAction) and the services kit's dependency check runs
// (cloudInitAction). Sits on the run-wide services object beside its partners.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class AuthController;
class CloudMessageInitializer;
class LeaderboardController;

class OnlineServicesManager : public eng::Component {
public:
    static inline eng::Ref<OnlineServicesManager> instance;

    eng::Ref<AuthController> authController;
    eng::Ref<LeaderboardController> leaderboardController;
    eng::Event<bool> cloudInitAction;     // raised once with the dependency check's result
    eng::Event<> GameServicesInitAction;  // raised once the platform client is active
    bool isCloudReady = false;
    eng::Ref<CloudMessageInitializer> cloudMessageInitializer;
    eng::RoutineHandle initProcess;

    static constexpr float kAnalyticsUploadSeconds = 30.0f;  // the analytics queue goes out this often

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    eng::Routine InitProcess();
    void Init();
    void InitGameServices();
    void CheckAndFixDependencies();

private:
    bool started_ = false;
    float sinceUpload_ = 0.0f;
};

}  // namespace game
