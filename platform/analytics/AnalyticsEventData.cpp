/*
 * Keeps event parameters in a flat vector searched key by key, so each key occurs once and
 * insertion order survives.
 */
#include "platform/analytics/AnalyticsEventData.h"

#include <algorithm>

namespace platform {

AnalyticsEventData::AnalyticsEventData(std::initializer_list<Entry> entries) {
    // Going through Set merges repeats: a=1, b=2, a=3 becomes a=3, b=2.
    for (const auto& [key, value] : entries) Set(key, value);
}

void AnalyticsEventData::Set(const std::string& key, AnalyticsValue value) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (it != entries_.end())
        it->second = std::move(value);
    else
        entries_.emplace_back(key, std::move(value));
}

// The pointer aims into entries_, so adding a key later may invalidate it.
const AnalyticsValue* AnalyticsEventData::Find(const std::string& key) const {
    for (const auto& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

}  // namespace platform
