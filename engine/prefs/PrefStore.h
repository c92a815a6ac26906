#pragma once
// The key-value preference store: 32-bit integers and UTF-8 texts under case-sensitive keys.
// Reading a key stored as the other type gives the default; a write replaces the type.
// Every write is committed before the call returns.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

// What a key holds.
enum class PrefType {
    None,        // no such key
    Int,         // a 32-bit integer
    Text,        // a text
    Unreadable,  // a row that is neither (a damaged or hand-edited store): every read gives the default
};

class PrefStore {
public:
    virtual ~PrefStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // What the key holds. The default works out the answer from the reads above (a key stored as
    // the other type reads as the default, so a key whose integer read follows the default is no
    // integer); stores override it with one look-up.
    virtual PrefType TypeOf(const std::string& key) const;
};

// The store the game reads and writes: static access to the one store in use.
// Until a store is installed, an in-memory store serves (tests install their own).
class Prefs {
public:
    static bool HasKey(const std::string& key);
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetInt(const std::string& key, int32_t value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static PrefType TypeOf(const std::string& key);

    // Installs the store in use and returns the previous one.
    static std::unique_ptr<PrefStore> Use(std::unique_ptr<PrefStore> store);
    // Installs a fresh in-memory store (what tests start from).
    static void UseMemory();
    static PrefStore& Current();
};

}  // namespace eng
