#pragma once
// The engine analytics back end: each event is appended as one JSON line
// {"ts": unix seconds, "seq": n, "event": name, "data": {key: value, ...}} to a file
// (by default "analytics_events.jsonl" in the data directory).
#include <cstdint>
#include <string>

#include "platform/analytics/EngineAnalytics.h"

namespace platform {

class JsonLinesAnalytics : public EngineAnalytics {
public:
    static constexpr const char* kFileName = "analytics_events.jsonl";

    // Writes to path; an empty path means DataDirectory::File(kFileName), resolved on first write.
    explicit JsonLinesAnalytics(std::string path = {});

    // Appends the event; a file that cannot be written is logged (once until it works again).
    AnalyticsResult CustomEvent(const std::string& eventName, const AnalyticsEventData& eventData) override;

    // The file written to (resolved).
    const std::string& path();
    // Events written so far.
    uint64_t written() const { return seq_; }

private:
    std::string path_;
    uint64_t seq_ = 0;
    bool failing_ = false;
};

}  // namespace platform
