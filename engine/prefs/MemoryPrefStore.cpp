/*
 * Preferences live in one hash map whose values are either a 32-bit integer or a string, so a key
 * holds one type at a time and a write of the other type replaces it. Reads use find rather than
 * operator[], so asking for a missing key never adds it. The contents go when the object does.
 */
#include "engine/prefs/MemoryPrefStore.h"

namespace eng {

bool MemoryPrefStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

PrefType MemoryPrefStore::TypeOf(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return PrefType::None;
    // The variant has just these two alternatives, so Unreadable cannot come up here.
    return std::holds_alternative<int32_t>(it->second) ? PrefType::Int : PrefType::Text;
}

int32_t MemoryPrefStore::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // get_if gives null for a text, which then reads as the default.
    const int32_t* value = std::get_if<int32_t>(&it->second);
    return value ? *value : defaultValue;
}

void MemoryPrefStore::SetInt(const std::string& key, int32_t value) {
    values_[key] = value;
}

std::string MemoryPrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void MemoryPrefStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

void MemoryPrefStore::DeleteKey(const std::string& key) {
    values_.erase(key);
}

void MemoryPrefStore::DeleteAll() {
    values_.clear();
}

}  // namespace eng
