#pragma once
// One typed parameter of the analytics service: an integer, a floating-point number or a text.
#include <cstdint>
#include <string>
#include <variant>

namespace platform {

struct AnalyticsParameter {
    enum class Kind { Integer = 0, Double = 1, Text = 2 };

    std::string name;
    std::variant<int64_t, double, std::string> value;

    static AnalyticsParameter Integer(std::string name, int64_t v) { return {std::move(name), v}; }
    static AnalyticsParameter Double(std::string name, double v) { return {std::move(name), v}; }
    static AnalyticsParameter Text(std::string name, std::string v) { return {std::move(name), std::move(v)}; }

    Kind kind() const { return static_cast<Kind>(value.index()); }
    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

}  // namespace platform
