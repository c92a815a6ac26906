#pragma once
// The analytics service back end: events are held in memory and written in batches, one JSON
// line per batch, to a local queue file (by default "analytics_queue.jsonl" in the data
// directory) from which an uploader will send them to the backend:
//   {"batch": n, "ts": unix seconds, "events": [{"name": ..., "params": [{"name", "type", "value"}]}]}
// A batch goes out when it is full, when it has waited flushSeconds of real time, or on Flush.
// Events that cannot be written stay in memory for the next try (the oldest are dropped past maxHeld).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsService.h"

namespace platform {

class QueuedAnalyticsService : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics_queue.jsonl";

    struct Settings {
        size_t batchSize = 20;       // events per batch
        double flushSeconds = 30.0;  // real seconds an event may wait in memory
        size_t maxHeld = 1000;       // events kept in memory while the file cannot be written
    };

    // An empty path means DataDirectory::File(kFileName), resolved on first write.
    explicit QueuedAnalyticsService(std::string path = {});
    QueuedAnalyticsService(std::string path, Settings settings);
    ~QueuedAnalyticsService() override;

    AnalyticsResult LogEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) override;
    void Tick(double realSeconds) override;
    AnalyticsResult Flush() override;

    const std::string& path();
    // Events waiting in memory, and batches written so far.
    size_t held() const { return held_.size(); }
    uint64_t batchesWritten() const { return batches_; }

private:
    struct HeldEvent {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    std::string path_;
    Settings settings_;
    std::vector<HeldEvent> held_;
    double waited_ = 0;
    uint64_t batches_ = 0;
    uint64_t dropped_ = 0;
    bool failing_ = false;
};

}  // namespace platform
