#pragma once
// The engine's own analytics service: named events with their data map, as given.
#include <string>

#include "platform/analytics/AnalyticsEventData.h"
#include "platform/analytics/AnalyticsResult.h"

namespace platform {

class EngineAnalytics {
public:
    virtual ~EngineAnalytics() = default;
    // Records one event; failures are the back end's to log, the caller never waits or retries.
    virtual AnalyticsResult CustomEvent(const std::string& eventName, const AnalyticsEventData& eventData) = 0;
};

}  // namespace platform
