/*
 * Receives named events from the game, passes each to two back ends and keeps the latest in
 * lastEventLogged and lastEventData. Awake fills in default back ends, OnEnable ties wallet
 * changes to LogCustomEvent, and Update, pausing and destruction drive the service's batching and
 * flushing. A duplicate manager neither listens to the wallet nor flushes.
 */
#include "game/services/AnalyticsManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/profile/WalletEvents.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/EngineAnalytics.h"
#include "platform/analytics/JsonLinesAnalytics.h"
#include "platform/analytics/QueuedAnalyticsService.h"

namespace game {

using platform::AnalyticsEventData;
using platform::AnalyticsParameter;

void AnalyticsManager::Awake() {
    if (instance && instance.get() != this) {
        duplicate_ = true;
        SetEnabled(false);
        return;
    }
    instance = this;
    if (!engineAnalytics) engineAnalytics = std::make_shared<platform::JsonLinesAnalytics>();
    if (!analyticsService) analyticsService = std::make_shared<platform::QueuedAnalyticsService>();
}

// A float is widened to a double parameter. A map holding 3 and 1.5f gives one Integer and one
// Double; a value of another kind is skipped, so the list can be shorter than the map.
std::vector<AnalyticsParameter> AnalyticsManager::ToParameters(const AnalyticsEventData& eventData) {
    std::vector<AnalyticsParameter> parameters;
    parameters.reserve(eventData.size());
    for (const auto& [key, value] : eventData) {
        if (auto* i = std::get_if<int32_t>(&value))
            parameters.push_back(AnalyticsParameter::Integer(key, *i));
        else if (auto* f = std::get_if<float>(&value))
            parameters.push_back(AnalyticsParameter::Double(key, *f));
        else if (auto* d = std::get_if<double>(&value))
            parameters.push_back(AnalyticsParameter::Double(key, *d));
        else if (auto* s = std::get_if<std::string>(&value))
            parameters.push_back(AnalyticsParameter::Text(key, *s));
    }
    return parameters;
}

void AnalyticsManager::LogCustomEvent(const std::string& eventName, const AnalyticsEventData& eventData) {
    // A back end is outside code: whatever it does, the game goes on.
    try {
        if (engineAnalytics) engineAnalytics->CustomEvent(eventName, eventData);
    } catch (const std::exception& e) {
        eng::Log::Error("Analytics: the engine analytics failed on '{}': {}", eventName, e.what());
    } catch (...) {
        eng::Log::Error("Analytics: the engine analytics failed on '{}'", eventName);
    }
    // A separate try block, so that a failure of the engine analytics does not keep the event from
    // the service. Building the parameters is covered too.
    try {
        if (analyticsService) analyticsService->LogEvent(eventName, ToParameters(eventData));
    } catch (const std::exception& e) {
        eng::Log::Error("Analytics: the analytics service failed on '{}': {}", eventName, e.what());
    } catch (...) {
        eng::Log::Error("Analytics: the analytics service failed on '{}'", eventName);
    }
    // Recorded even when a back end is missing or has failed.
    lastEventLogged = eventName;
    lastEventData = eventData;
}

void AnalyticsManager::Update() {
    if (analyticsService) analyticsService->Tick(eng::Time::unscaledDeltaTime);
}

void AnalyticsManager::OnApplicationPause(bool paused) {
    // Flushes on the way into the background, where the system may end the process without a
    // further callback.
    if (paused && analyticsService && !duplicate_) analyticsService->Flush();
}

void AnalyticsManager::OnEnable() {
    if (duplicate_) return;
    walletChanges_ = WalletEvents::changed.Subscribe([this](WalletChange change, int32_t amount) {
        const char* name = nullptr;
        switch (change) {
            case WalletChange::CashCollected: name = "CashCollected"; break;
            case WalletChange::DiamondsCollected: name = "DiamondsCollected"; break;
            // A spend is logged when it is asked for: asking for 300 cash sends "CashSpent" with
            // CashSpent = 300, and the later CashSpent change returns without a second event.
            case WalletChange::CashSpendAsked: name = "CashSpent"; break;
            case WalletChange::DiamondsSpendAsked: name = "DiamondsSpent"; break;
            case WalletChange::CashSpent:
            case WalletChange::DiamondsSpent: return;  // already logged when asked for
        }
        LogCustomEvent(name, platform::AnalyticsEventData{{name, amount}});
    });
}

void AnalyticsManager::OnDisable() {
    // OnEnable makes a new subscription, so ending this one keeps changes from being logged twice
    // after switching off and on.
    walletChanges_.Reset();
}

void AnalyticsManager::OnDestroy() {
    if (analyticsService && !duplicate_) analyticsService->Flush();
}

}  // namespace game
