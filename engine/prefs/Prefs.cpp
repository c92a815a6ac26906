/*
 * Forwards the static preference calls to a single store held in a function-local static. Current
 * creates an in-memory store when the slot is empty, and Use and UseMemory swap what the slot
 * holds.
 */
#include <utility>

#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PrefStore.h"

namespace eng {
namespace {

// The store in use; created on first use so a game or test that installs nothing still works.
std::unique_ptr<PrefStore>& Slot() {
    static std::unique_ptr<PrefStore> store;
    return store;
}

}  // namespace

PrefType PrefStore::TypeOf(const std::string& key) const {
    // Each type is read with two defaults, since one read cannot tell a stored value from its
    // default. A stored 0 reads 0 for default 1, so it is an Int; a stored empty text reads empty
    // for default "x", so it is a Text.
    if (!HasKey(key)) return PrefType::None;
    if (GetInt(key, 0) != 0 || GetInt(key, 1) != 1) return PrefType::Int;
    if (!GetString(key, "").empty() || GetString(key, "x").empty()) return PrefType::Text;
    return PrefType::Unreadable;
}

PrefStore& Prefs::Current() {
    auto& store = Slot();
    if (!store) store = std::make_unique<MemoryPrefStore>();
    return *store;
}

// The result is null when no store was in the slot yet. Passing null empties the slot, and the
// next Current fills it again.
std::unique_ptr<PrefStore> Prefs::Use(std::unique_ptr<PrefStore> store) {
    auto previous = std::move(Slot());
    Slot() = std::move(store);
    return previous;
}

void Prefs::UseMemory() {
    Slot() = std::make_unique<MemoryPrefStore>();
}

bool Prefs::HasKey(const std::string& key) {
    return Current().HasKey(key);
}
int32_t Prefs::GetInt(const std::string& key, int32_t defaultValue) {
    return Current().GetInt(key, defaultValue);
}
void Prefs::SetInt(const std::string& key, int32_t value) {
    Current().SetInt(key, value);
}
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Current().GetString(key, defaultValue);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Current().SetString(key, value);
}
void Prefs::DeleteKey(const std::string& key) {
    Current().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Current().DeleteAll();
}
PrefType Prefs::TypeOf(const std::string& key) {
    return Current().TypeOf(key);
}

}  // namespace eng
