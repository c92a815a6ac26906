#pragma once
// What became of one event handed to an analytics back end.
#include <string>

namespace platform {

struct AnalyticsResult {
    bool ok = true;
    std::string error;  // what went wrong, when !ok

    static AnalyticsResult Ok() { return {}; }
    static AnalyticsResult Failed(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace platform
