// Stored preference values in a storage area of named texts (the browser build's local storage):
// entry names "partygame.prefs/<key, escaped>", texts "i<decimal>" or "s<text, escaped>".
// Input: entries as name and text pieces cut at 0xFF (a name starting with 0x01 is put under the
// store's prefix), up to a 0xFE piece; then writes and deletes, three bytes each.
// Beyond not crashing:
//  - escaping then unescaping gives back any bytes, and escaped text is printable ASCII;
//  - after any writes and deletes, a store opened again over the same storage (a reload of the
//    page) reads every key as the store before it did: nothing deleted comes back, nothing
//    written is lost or changed.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/StoragePrefStore.h"
#include "fuzz/game/FuzzCheck.h"

namespace {

using eng::StoragePrefStore;

struct Seen {
    bool has;
    int32_t number;
    std::string text;
    bool operator==(const Seen&) const = default;
};

Seen Read(const StoragePrefStore& store, const std::string& key) {
    // Two different defaults tell "stored" apart from "the default came back".
    const int32_t a = store.GetInt(key, 1), b = store.GetInt(key, 2);
    const std::string s = store.GetString(key, "\x01"), t = store.GetString(key, "\x02");
    return Seen{store.HasKey(key), a == b ? a : 0, s == t ? s : std::string()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    fuzz::Input in(data, size);
    auto storage = std::make_shared<eng::MemoryPrefStorage>();
    std::vector<std::string> keys;  // every key the run may touch
    while (!in.Empty()) {
        const std::string_view name = in.Piece('\xFF');
        if (name == "\xFE") break;
        const std::string_view text = in.Piece('\xFF');
        std::string full(name);
        if (!full.empty() && full[0] == '\x01') {
            full = StoragePrefStore::kPrefix + full.substr(1);
            if (auto key =
                    StoragePrefStore::Unescape(full.substr(std::string(StoragePrefStore::kPrefix).size())))
                keys.push_back(*key);
        }
        storage->entries[full] = std::string(text);

        const std::string bytes(text);
        const std::string escaped = StoragePrefStore::Escape(bytes);
        for (char c : escaped) FUZZ_CHECK(c >= 0x20 && c < 0x7F);
        const auto back = StoragePrefStore::Unescape(escaped);
        FUZZ_CHECK(back && *back == bytes);
    }

    StoragePrefStore store(storage);
    while (!in.Empty()) {
        const uint8_t op = in.Byte();
        const uint8_t which = in.Byte();
        const int32_t value = static_cast<int8_t>(in.Byte());
        std::string key = keys.empty() || (which & 0x80) ? std::string(1, char(which & 0x7F)) + "%"
                                                         : keys[which % keys.size()];
        keys.push_back(key);
        switch (op % 4) {
            case 0:
                store.SetInt(key, value);
                break;
            case 1:
                store.SetString(key, std::string(size_t(value & 7), char(value)));
                break;
            case 2:
                store.DeleteKey(key);
                break;
            default:
                if (op == 0xFF) store.DeleteAll();
                break;
        }
    }

    const StoragePrefStore reloaded(storage);
    for (const std::string& key : keys) FUZZ_CHECK(Read(reloaded, key) == Read(store, key));
    return 0;
}
