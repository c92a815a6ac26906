#pragma once
// JSON forms of analytics values and parameters, shared by the file back ends.
#include <nlohmann/json.hpp>

#include "platform/analytics/AnalyticsEventData.h"
#include "platform/analytics/AnalyticsParameter.h"

namespace platform {

class AnalyticsJson {
public:
    // The value as a JSON number, flag or string (non-finite numbers become null).
    static nlohmann::ordered_json Value(const AnalyticsValue& value);
    // {key: value, ...} in the data's order.
    static nlohmann::ordered_json Data(const AnalyticsEventData& data);
    // {"name": ..., "type": "integer" | "double" | "text", "value": ...}
    static nlohmann::ordered_json Parameter(const AnalyticsParameter& parameter);
    // Appends one line (text + "\n") to the file, creating it; false with the reason on failure.
    static bool AppendLine(const std::string& path, const std::string& line, std::string& error);
    // Seconds since the Unix epoch (a record's time stamp; never used for play).
    static int64_t UnixSeconds();
};

}  // namespace platform
