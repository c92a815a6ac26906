#pragma once
// An event's data: parameter key -> value, kept in the order the keys were first added
// (the order the analytics service's parameter list follows).
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/analytics/AnalyticsValue.h"

namespace platform {

class AnalyticsEventData {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsEventData() = default;
    // {{"CashCollected", 250}, {"VurizoDoroz", 41.5f}}; a repeated key keeps its last value.
    AnalyticsEventData(std::initializer_list<Entry> entries);

    // Adds the key at the end, or replaces its value where it already is.
    void Set(const std::string& key, AnalyticsValue value);
    // The value under key, or nullptr.
    const AnalyticsValue* Find(const std::string& key) const;
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    const std::vector<Entry>& entries() const { return entries_; }

    friend bool operator==(const AnalyticsEventData&, const AnalyticsEventData&) = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace platform
