/*
 * Turns analytics values into ordered JSON and appends finished lines to a file. Data runs Value
 * over each entry in order, while Parameter builds a name, type and value object by itself.
 * AppendLine opens and closes the file on each call, so nothing is shared between calls.
 */
#include "platform/analytics/AnalyticsJson.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace platform {

nlohmann::ordered_json AnalyticsJson::Value(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_floating_point_v<T>) {
                // JSON has no NaN or infinity, so these become null.
                if (!std::isfinite(v)) return nullptr;
                return static_cast<double>(v);
            } else {
                return v;
            }
        },
        value);
}

nlohmann::ordered_json AnalyticsJson::Data(const AnalyticsEventData& data) {
    // Made an object explicitly, so empty data gives {} and not null.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : data) out[key] = Value(value);
    return out;
}

nlohmann::ordered_json AnalyticsJson::Parameter(const AnalyticsParameter& parameter) {
    nlohmann::ordered_json out;
    out["name"] = parameter.name;
    // The kind must match the type held in the variant, or std::get throws.
    switch (parameter.kind()) {
        case AnalyticsParameter::Kind::Integer:
            out["type"] = "integer";
            out["value"] = std::get<int64_t>(parameter.value);
            break;
        case AnalyticsParameter::Kind::Double: {
            out["type"] = "double";
            double v = std::get<double>(parameter.value);
            out["value"] = std::isfinite(v) ? nlohmann::ordered_json(v) : nlohmann::ordered_json(nullptr);
            break;
        }
        case AnalyticsParameter::Kind::Text:
            out["type"] = "text";
            out["value"] = std::get<std::string>(parameter.value);
            break;
    }
    return out;
}

bool AnalyticsJson::AppendLine(const std::string& path, const std::string& line, std::string& error) {
    // Binary append creates a missing file and keeps the newline a single byte on every platform.
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(line.data(), 1, line.size(), file) == line.size() && std::fputc('\n', file) != EOF;
    if (!ok) error = std::strerror(errno);
    // Buffered bytes may reach the disk only here, so closing can be the first step to fail. The
    // file is closed after a failed write too, but the earlier error text is kept.
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    return ok;
}

int64_t AnalyticsJson::UnixSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace platform
