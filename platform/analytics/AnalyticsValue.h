#pragma once
// One value of an analytics event's data: whole numbers (32-bit), floating-point numbers and
// texts are what the game sends; 64-bit whole numbers and flags can be carried too, but the
// analytics service's typed parameters have no slot for them.
#include <cstdint>
#include <string>
#include <variant>

namespace platform {

using AnalyticsValue = std::variant<int32_t, int64_t, float, double, bool, std::string>;

}  // namespace platform
