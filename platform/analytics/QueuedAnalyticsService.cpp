/*
 * Collects typed events in memory and writes all of them as one JSON line when the batch size, the
 * waiting time or an explicit Flush calls for it. LogEvent and Tick both end in Flush, which
 * empties the list only after a successful append. A failed write therefore keeps the events, and
 * the next batch can be larger than batchSize.
 */
#include "platform/analytics/QueuedAnalyticsService.h"

#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "platform/analytics/AnalyticsJson.h"

namespace platform {

QueuedAnalyticsService::QueuedAnalyticsService(std::string path) : QueuedAnalyticsService(std::move(path), Settings{}) {}

QueuedAnalyticsService::QueuedAnalyticsService(std::string path, Settings settings)
    : path_(std::move(path)), settings_(settings) {
    // A size of 0 becomes 1, so each event is written at once.
    if (settings_.batchSize == 0) settings_.batchSize = 1;
    // With batchSize 20 and maxHeld 5 the list could never grow to a full batch; maxHeld is raised
    // to 20.
    if (settings_.maxHeld < settings_.batchSize) settings_.maxHeld = settings_.batchSize;
}

QueuedAnalyticsService::~QueuedAnalyticsService() {
    if (!held_.empty()) Flush();
}

const std::string& QueuedAnalyticsService::path() {
    if (path_.empty()) path_ = eng::DataDirectory::File(kFileName);
    return path_;
}

AnalyticsResult QueuedAnalyticsService::LogEvent(const std::string& eventName,
                                                 const std::vector<AnalyticsParameter>& parameters) {
    // Room is made before the new event goes in, so the list never exceeds maxHeld. Only the first
    // drop in the object's life is logged.
    if (held_.size() >= settings_.maxHeld) {
        held_.erase(held_.begin());
        if (dropped_++ == 0) eng::Log::Warning("Analytics queue: {} events held, dropping the oldest", settings_.maxHeld);
    }
    // The wait is timed from the first event of a batch, not from the latest.
    if (held_.empty()) waited_ = 0;
    held_.push_back({eventName, parameters});
    // After a failed write the list is still at or above batchSize, so each further event tries
    // the file again.
    if (held_.size() >= settings_.batchSize) return Flush();
    return AnalyticsResult::Ok();
}

void QueuedAnalyticsService::Tick(double realSeconds) {
    if (held_.empty()) return;
    waited_ += realSeconds;
    if (waited_ >= settings_.flushSeconds) Flush();
}

AnalyticsResult QueuedAnalyticsService::Flush() {
    // Reset even if the write then fails, so Tick waits another flushSeconds instead of retrying
    // every frame.
    waited_ = 0;
    if (held_.empty()) return AnalyticsResult::Ok();
    nlohmann::ordered_json batch;
    batch["batch"] = batches_ + 1;
    batch["ts"] = AnalyticsJson::UnixSeconds();
    // ordered_json keeps its members in a vector, so adding another key to batch after this could
    // leave the events reference dangling.
    auto& events = batch["events"] = nlohmann::ordered_json::array();
    for (const auto& event : held_) {
        nlohmann::ordered_json e;
        e["name"] = event.name;
        auto& params = e["params"] = nlohmann::ordered_json::array();
        for (const auto& p : event.parameters) params.push_back(AnalyticsJson::Parameter(p));
        events.push_back(std::move(e));
    }
    std::string error;
    std::string text = batch.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (!AnalyticsJson::AppendLine(path(), text, error)) {
        if (!failing_)
            eng::Log::Warning("Analytics queue: cannot write {} events to {}: {} (kept for the next try)", held_.size(),
                              path_, error);
        failing_ = true;
        return AnalyticsResult::Failed(path_ + ": " + error);
    }
    if (failing_) eng::Log::Info("Analytics queue: writing to {} again", path_);
    failing_ = false;
    // Counted only on success, so a retried batch keeps its number.
    ++batches_;
    held_.clear();
    return AnalyticsResult::Ok();
}

}  // namespace platform
