#pragma once
// A preference store kept in memory only: what tests and the facade start from.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/prefs/PrefStore.h"

namespace eng {

class MemoryPrefStore final : public PrefStore {
public:
    bool HasKey(const std::string& key) const override;
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    void SetInt(const std::string& key, int32_t value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    PrefType TypeOf(const std::string& key) const override;

    // Number of keys held (0 for a fresh store).
    size_t Count() const { return values_.size(); }

private:
    std::unordered_map<std::string, std::variant<int32_t, std::string>> values_;
};

}  // namespace eng
