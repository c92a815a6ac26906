/*
 * Serves preferences from a map in memory that mirrors a storage area of text entries. The
 * constructor decodes the entries under the prefix into the map once; reads are then answered from
 * the map alone, so a change made to the storage by other means is not seen. Writes go to the
 * storage first and then into the map, whether or not the storage took them. An entry is found
 * again only under the exact name Escape gives its key. In the web build the storage area is
 * localStorage, reached through small JavaScript functions.
 */
#include "engine/prefs/StoragePrefStore.h"

#include <charconv>
#include <climits>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {
namespace {

// Upper case is part of the stored format: the constructor compares each name with what Escape
// writes, so a key spelled with "%c3" is not accepted where "%C3" is expected.
constexpr char kHex[] = "0123456789ABCDEF";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Accepts only a whole decimal number that fits 32 bits. Parsing into 64 bits first lets the range
// be checked: "2147483648" parses and is then rejected, while "12x" fails because the parse stops
// before the end.
std::optional<int32_t> ParseInt(const std::string& digits) {
    int64_t v = 0;
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, v);
    if (ec != std::errc() || ptr != end || digits.empty() || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(v);
}

}  // namespace

// Names sharing a prefix lie side by side in the sorted map, so the walk starts at the first name
// not below the prefix and stops at the first that lacks it. The result holds copies, which lets
// DeleteAll remove entries while going through it.
std::vector<std::pair<std::string, std::string>> MemoryPrefStorage::Entries(const std::string& prefix) const {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto it = entries.lower_bound(prefix); it != entries.end() && it->first.compare(0, prefix.size(), prefix) == 0;
         ++it)
        out.emplace_back(it->first, it->second);
    return out;
}

bool MemoryPrefStorage::Set(const std::string& name, const std::string& text) {
    if (refuseWrites) return false;
    entries[name] = text;
    return true;
}

void MemoryPrefStorage::Remove(const std::string& name) {
    entries.erase(name);
}

std::string StoragePrefStore::Escape(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    // The unsigned type matters: a byte such as 0xC3 must give the indexes 12 and 3 into kHex,
    // where a signed char would shift to a negative one. A newline becomes "%0A" and '%' itself
    // "%25".
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '%') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::optional<std::string> StoragePrefStore::Unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '%') {
            out.push_back(c);
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return out;
}

StoragePrefStore::StoragePrefStore(std::shared_ptr<PrefStorage> storage) : storage_(std::move(storage)) {
    const std::string prefix = kPrefix;
    for (const auto& [name, text] : storage_->Entries(prefix)) {
        std::optional<std::string> key = Unescape(name.substr(prefix.size()));
        // Only the name we write for a key is ours: a second spelling of it ("%41" for "A", a raw
        // byte) would be missed by writes and deletes and bring an old value back on the next visit.
        if (key && prefix + Escape(*key) != name) key.reset();
        std::optional<Value> value;
        // The first character tells the type: "i42" gives the integer 42, "s50%25" the text "50%",
        // and "s" alone an empty text. A lone "i" leaves value unset, as ParseInt refuses an empty
        // string.
        if (!text.empty() && text[0] == 'i') {
            if (auto v = ParseInt(text.substr(1))) value = *v;
        } else if (!text.empty() && text[0] == 's') {
            if (auto v = Unescape(text.substr(1))) value = std::move(*v);
        }
        if (!key || !value) {
            Log::Warning("Preferences: the stored entry '{}' is not one of ours; it is left alone", name);
            continue;
        }
        values_[*key] = std::move(*value);
    }
}

bool StoragePrefStore::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

PrefType StoragePrefStore::TypeOf(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return PrefType::None;
    return std::holds_alternative<int32_t>(it->second) ? PrefType::Int : PrefType::Text;
}

// A key holding a text gives the default, not a converted number; GetString does the same for an
// integer.
int32_t StoragePrefStore::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

std::string StoragePrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void StoragePrefStore::SetInt(const std::string& key, int32_t value) {
    Write(key, value);
}

void StoragePrefStore::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

// SetString("a", "50%") stores "s50%25" under the prefix followed by "a". The text is built before
// value is moved into the map, and assigning the whole variant is what lets a write change a key's
// type.
void StoragePrefStore::Write(const std::string& key, Value value) {
    std::string text;
    if (const auto* i = std::get_if<int32_t>(&value)) text = "i" + std::to_string(*i);
    else text = "s" + Escape(std::get<std::string>(value));
    // The value holds for this run even when the storage refuses it; the log says it is not kept.
    if (!storage_->Set(kPrefix + Escape(key), text))
        Log::Error("Preferences: the browser did not keep '{}' (storage full or switched off)", key);
    values_[key] = std::move(value);
}

// The storage is touched only when the map held the key, so an entry the constructor left alone
// stays until DeleteAll or a write to the same name.
void StoragePrefStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) storage_->Remove(kPrefix + Escape(key));
}

void StoragePrefStore::DeleteAll() {
    // Every entry under the prefix goes, also those that did not decode.
    for (const auto& entry : storage_->Entries(kPrefix)) storage_->Remove(entry.first);
    values_.clear();
}

#ifdef __EMSCRIPTEN__
namespace {

// window.localStorage; every call is guarded, since a browser may refuse storage at any time.
EM_JS(int, pg_storage_available, (), {
    try { return (typeof localStorage !== "undefined" && localStorage !== null) ? 1 : 0; } catch (e) { return 0; }
});
EM_JS(int, pg_storage_set, (const char* name, const char* text), {
    try { localStorage.setItem(UTF8ToString(name), UTF8ToString(text)); return 1; } catch (e) { return 0; }
});
EM_JS(void, pg_storage_remove, (const char* name), {
    try { localStorage.removeItem(UTF8ToString(name)); } catch (e) {}
});
// Every entry under prefix as "name\n text\n" pairs (names and texts are ASCII without line
// breaks, see Escape), in memory the caller frees.
EM_JS(char*, pg_storage_entries, (const char* prefixPtr), {
    const prefix = UTF8ToString(prefixPtr);
    const plain = (t) => {
        for (let i = 0; i < t.length; ++i) {
            const c = t.charCodeAt(i);
            // The same range Escape emits. A line break inside a foreign entry would shift the
            // name and text pairs that Entries splits apart, so such entries are skipped.
            if (c < 32 || c > 126) return false;
        }
        return true;
    };
    let out = "";
    try {
        for (let i = 0; i < localStorage.length; ++i) {
            const name = localStorage.key(i);
            if (name === null || !name.startsWith(prefix)) continue;
            const text = localStorage.getItem(name);
            if (text === null || !plain(name) || !plain(text)) continue;
            out += name + "\n" + text + "\n";
        }
    } catch (e) {}
    const size = lengthBytesUTF8(out) + 1;
    const ptr = _malloc(size);
    stringToUTF8(out, ptr, size);
    return ptr;
});

class BrowserStorage final : public PrefStorage {
public:
    std::vector<std::pair<std::string, std::string>> Entries(const std::string& prefix) const override {
        std::vector<std::pair<std::string, std::string>> out;
        char* raw = pg_storage_entries(prefix.c_str());
        std::string all(raw);
        free(raw);
        size_t at = 0;
        // Walks the pairs: for "n\ni1\n" nameEnd is 1 and textEnd is 4, giving "n" and "i1", and
        // at moves to 5, the end.
        while (at < all.size()) {
            const size_t nameEnd = all.find('\n', at);
            if (nameEnd == std::string::npos) break;
            const size_t textEnd = all.find('\n', nameEnd + 1);
            if (textEnd == std::string::npos) break;
            out.emplace_back(all.substr(at, nameEnd - at), all.substr(nameEnd + 1, textEnd - nameEnd - 1));
            at = textEnd + 1;
        }
        return out;
    }
    bool Set(const std::string& name, const std::string& text) override {
        return pg_storage_set(name.c_str(), text.c_str()) != 0;
    }
    void Remove(const std::string& name) override { pg_storage_remove(name.c_str()); }
};

}  // namespace

std::unique_ptr<StoragePrefStore> StoragePrefStore::OpenBrowser() {
    // This only tells whether the storage object can be reached; a full storage shows up later,
    // when Set returns false.
    if (!pg_storage_available()) {
        Log::Warning("Preferences: the browser offers no local storage; this visit keeps them in memory only");
        return nullptr;
    }
    return std::make_unique<StoragePrefStore>(std::make_shared<BrowserStorage>());
}
#endif

}  // namespace eng
