#pragma once
// The preference store kept in a storage area of named text entries: the browser's local storage
// in the web build (it survives a reload of the page), any PrefStorage elsewhere (tests).
// Same rules as every store: 32-bit integers and texts of any bytes under case-sensitive keys,
// a write replaces the type, and every write is handed to the storage before the call returns.
//
// Each key is one entry named "<prefix><key, escaped>"; its text is "i<decimal>" or "s<text,
// escaped>". Escaping writes '%' and every byte outside printable ASCII as %XX, so names and
// texts are plain ASCII whatever the key holds (storage areas take text, not bytes). An entry
// under the prefix that does not decode, or whose name is not the one written for its key, is
// logged once and left alone.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/prefs/PrefStore.h"

namespace eng {

// A storage area of named ASCII text entries (the shape of the browser's local storage).
class PrefStorage {
public:
    virtual ~PrefStorage() = default;
    // Every entry whose name starts with prefix.
    virtual std::vector<std::pair<std::string, std::string>> Entries(const std::string& prefix) const = 0;
    // False when the storage refused the entry (full, or switched off by the user).
    virtual bool Set(const std::string& name, const std::string& text) = 0;
    virtual void Remove(const std::string& name) = 0;
};

// A storage area in memory: a "page" that tests can reload by opening a new store over it.
class MemoryPrefStorage final : public PrefStorage {
public:
    std::vector<std::pair<std::string, std::string>> Entries(const std::string& prefix) const override;
    bool Set(const std::string& name, const std::string& text) override;
    void Remove(const std::string& name) override;

    std::map<std::string, std::string> entries;
    bool refuseWrites = false;  // behaves like a full storage area
};

class StoragePrefStore final : public PrefStore {
public:
    static constexpr const char* kPrefix = "partygame.prefs/";

    // Reads every entry of the storage under kPrefix.
    explicit StoragePrefStore(std::shared_ptr<PrefStorage> storage);
#ifdef __EMSCRIPTEN__
    // The page's local storage (null when the browser offers none, e.g. storage switched off).
    static std::unique_ptr<StoragePrefStore> OpenBrowser();
#endif

    bool HasKey(const std::string& key) const override;
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    void SetInt(const std::string& key, int32_t value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    PrefType TypeOf(const std::string& key) const override;

    // The escaping used for entry names and texts (exposed for tests).
    static std::string Escape(const std::string& bytes);
    static std::optional<std::string> Unescape(const std::string& text);

private:
    using Value = std::variant<int32_t, std::string>;
    void Write(const std::string& key, Value value);

    std::shared_ptr<PrefStorage> storage_;
    std::map<std::string, Value> values_;
};

}  // namespace eng
