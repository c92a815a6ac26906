/*
 * Keeps events in two separate lists, one per interface, and answers Ok to every call. The order
 * holds within each list, but nothing records how engine and service events interleave. Flush is
 * merely counted and leaves the events in place.
 */
#include "platform/analytics/RecordingAnalytics.h"

namespace platform {

AnalyticsResult RecordingAnalytics::CustomEvent(const std::string& eventName, const AnalyticsEventData& eventData) {
    engineEvents_.push_back({eventName, eventData});
    return AnalyticsResult::Ok();
}

AnalyticsResult RecordingAnalytics::LogEvent(const std::string& eventName,
                                             const std::vector<AnalyticsParameter>& parameters) {
    serviceEvents_.push_back({eventName, parameters});
    return AnalyticsResult::Ok();
}

AnalyticsResult RecordingAnalytics::Flush() {
    ++flushes_;
    return AnalyticsResult::Ok();
}

std::vector<std::string> RecordingAnalytics::names() const {
    std::vector<std::string> out;
    for (const auto& e : serviceEvents_) out.push_back(e.name);
    return out;
}

// Resets the flush count too, so one object can serve several test phases.
void RecordingAnalytics::Clear() {
    engineEvents_.clear();
    serviceEvents_.clear();
    flushes_ = 0;
}

}  // namespace platform
