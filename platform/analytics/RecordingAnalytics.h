#pragma once
// A back end for tests that serves as both the engine analytics and the analytics service and
// keeps every event it gets, in order, so a test asserts on the sequence.
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/EngineAnalytics.h"

namespace platform {

class RecordingAnalytics : public EngineAnalytics, public AnalyticsService {
public:
    struct EngineEvent {
        std::string name;
        AnalyticsEventData data;
    };
    struct ServiceEvent {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    AnalyticsResult CustomEvent(const std::string& eventName, const AnalyticsEventData& eventData) override;
    AnalyticsResult LogEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) override;
    AnalyticsResult Flush() override;

    const std::vector<EngineEvent>& engineEvents() const { return engineEvents_; }
    const std::vector<ServiceEvent>& serviceEvents() const { return serviceEvents_; }
    // Names received by the analytics service, in order (the usual thing to assert on).
    std::vector<std::string> names() const;
    int flushes() const { return flushes_; }
    void Clear();

private:
    std::vector<EngineEvent> engineEvents_;
    std::vector<ServiceEvent> serviceEvents_;
    int flushes_ = 0;
};

}  // namespace platform
