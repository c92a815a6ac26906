#pragma once
// The analytics service's client kit: named events with a list of typed parameters. Delivery,
// batching and retry are the kit's.
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsParameter.h"
#include "platform/analytics/AnalyticsResult.h"

namespace platform {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // Takes one event (an empty list: no parameters).
    virtual AnalyticsResult LogEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) = 0;
    // Called every frame on the main thread with the real seconds that passed (batch timers).
    virtual void Tick(double realSeconds) { (void)realSeconds; }
    // Hands everything held in memory on now (the app is going to the background, or ending).
    virtual AnalyticsResult Flush() { return AnalyticsResult::Ok(); }
};

}  // namespace platform
