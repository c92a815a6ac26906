#pragma once
// Sends the game's named events to both analytics back ends at once: the engine's analytics
// (the data map as given) and the analytics service (typed parameters). One per application run.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "platform/analytics/AnalyticsEventData.h"
#include "platform/analytics/AnalyticsParameter.h"

namespace platform {
class EngineAnalytics;
class AnalyticsService;
}  // namespace platform

namespace game {

class AnalyticsManager : public eng::Component {
public:
    // The live manager (the first one created). Callers test it and send nothing when it is missing.
    static inline eng::Ref<AnalyticsManager> instance;

    // ---- Back ends (set before Awake; none: the JSON-lines file and the queue file in the data directory) ----
    std::shared_ptr<platform::EngineAnalytics> engineAnalytics;
    std::shared_ptr<platform::AnalyticsService> analyticsService;

    // Name and data of the last event sent.
    std::string lastEventLogged;
    platform::AnalyticsEventData lastEventData;

    // Sends one event to both back ends; a back end that fails is logged and the game goes on.
    void LogCustomEvent(const std::string& eventName, const platform::AnalyticsEventData& eventData = {});
    // The service's parameter list for a data map, in the map's order: 32-bit whole numbers become
    // integer parameters, floating-point numbers floating-point parameters, texts text parameters;
    // other kinds give none.
    static std::vector<platform::AnalyticsParameter> ToParameters(const platform::AnalyticsEventData& eventData);

    bool isDuplicate() const { return duplicate_; }

    void Awake() override;
    void Update() override;  // the service's batch timer, on real time
    void OnApplicationPause(bool paused) override;
    void OnEnable() override;   // listens to the wallet's changes ("CashCollected", "CashSpent", ...)
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool duplicate_ = false;
    eng::Subscription walletChanges_;
};

}  // namespace game
