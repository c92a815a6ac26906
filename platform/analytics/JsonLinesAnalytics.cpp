/*
 * Writes each engine event straight through as one JSON line, holding nothing back for later.
 * CustomEvent builds the record, appends it and only then counts it, so an event that fails is
 * reported to the caller and not tried again. A failure flag carried between calls limits the log
 * to one warning per outage and one notice on recovery.
 */
#include "platform/analytics/JsonLinesAnalytics.h"

#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "platform/analytics/AnalyticsJson.h"

namespace platform {

JsonLinesAnalytics::JsonLinesAnalytics(std::string path) : path_(std::move(path)) {}

const std::string& JsonLinesAnalytics::path() {
    if (path_.empty()) path_ = eng::DataDirectory::File(kFileName);
    return path_;
}

AnalyticsResult JsonLinesAnalytics::CustomEvent(const std::string& eventName, const AnalyticsEventData& eventData) {
    nlohmann::ordered_json line;
    line["ts"] = AnalyticsJson::UnixSeconds();
    // The counter itself moves only after a successful append, so a failed event leaves no gap:
    // after 1 and 2, a failed 3 gives its number to the next event.
    line["seq"] = seq_ + 1;
    line["event"] = eventName;
    line["data"] = AnalyticsJson::Data(eventData);
    std::string error;
    // Invalid UTF-8 in a text is replaced rather than thrown over.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // path() fills in path_ here, which the messages below then read directly.
    if (!AnalyticsJson::AppendLine(path(), text, error)) {
        if (!failing_)
            eng::Log::Warning("Analytics: cannot write event '{}' to {}: {} (further failures are not logged)",
                              eventName, path_, error);
        failing_ = true;
        return AnalyticsResult::Failed(path_ + ": " + error);
    }
    if (failing_) eng::Log::Info("Analytics: writing events to {} again", path_);
    failing_ = false;
    ++seq_;
    return AnalyticsResult::Ok();
}

}  // namespace platform
