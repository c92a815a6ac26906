/*
 * Checks a stored entry's type first and its range second, and turns each failure into nullopt
 * plus a log line. Int and Text describe the bad value and hand it to Reject, which uses a set
 * shared by the whole program to drop repeats. Texts pass through ForLog on the way, so control
 * bytes and broken UTF-8 appear as escapes.
 */
#include "game/profile/StoredValue.h"

#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace game {

namespace {

// Created on the first call, so it is ready whenever the first reader runs. Each entry is a key
// with its value as shown in the log.
std::set<std::pair<std::string, std::string>>& Logged() {
    static std::set<std::pair<std::string, std::string>> logged;
    return logged;
}

// Length of the UTF-8 sequence starting at i (0 when the bytes there are not one).
size_t Utf8Length(std::string_view s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xc3 means 2, 0xe2 means 3, 0xf0 means 4. Bytes 0x80..0xc1
    // cannot start a sequence and give 0.
    size_t n = b >= 0xf0 && b <= 0xf4 ? 4 : b >= 0xe0 ? 3 : b >= 0xc2 && b < 0xe0 ? 2 : 0;
    // Needed because bytes from 0xf5 up also pass the 0xe0 test above and would count as 3.
    if (b >= 0xf5) n = 0;
    // Keeps the reads of the following bytes inside the view.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return 0;
    // U+0080..U+009F are control characters too (U+009B starts a terminal command).
    if (b == 0xc2 && static_cast<unsigned char>(s[i + 1]) < 0xa0) return 0;
    return n;
}

}  // namespace

std::string StoredValue::ForLog(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // The cut counts bytes, not characters, so a sequence split by it no longer decodes and its
    // remaining bytes are shown as \x escapes.
    const std::string_view shown = bytes.substr(0, kShownBytes);
    for (size_t i = 0; i < shown.size();) {
        const auto b = static_cast<unsigned char>(shown[i]);
        if (b >= 0x80) {
            if (const size_t n = Utf8Length(shown, i)) {
                out.append(shown.substr(i, n));
                i += n;
                continue;
            }
        }
        // The loop header does not advance, so the byte is consumed here, before the continue
        // statements in the switch.
        ++i;
        switch (b) {
            case '\\':
                out += "\\\\";
                continue;
            case '"':
                out += "\\\"";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '\t':
                out += "\\t";
                continue;
            default:
                break;
        }
        // Also catches the bytes from 0x80 up that did not decode above. ESC, 0x1b, splits into
        // the digits 1 and b.
        if (b < 0x20 || b >= 0x7f) {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xf];
        } else {
            out += static_cast<char>(b);
        }
    }
    if (bytes.size() > kShownBytes) out += "...";
    return out;
}

// Texts are quoted and numbers are not, so the text "5" and the integer 5 stay distinct in the log
// and in the set of logged values.
std::string StoredValue::Shown(const std::string& key) {
    switch (eng::Prefs::TypeOf(key)) {
        case eng::PrefType::None:
            return "nothing";
        case eng::PrefType::Int:
            return std::to_string(eng::Prefs::GetInt(key));
        case eng::PrefType::Text:
            return "the text \"" + ForLog(eng::Prefs::GetString(key)) + "\"";
        case eng::PrefType::Unreadable:
            return "an unreadable row";
    }
    return "nothing";
}

void StoredValue::Reject(const std::string& key, std::string_view storedValue, std::string_view why) {
    // The insertion fails when the pair is already there. A different bad value under the same key
    // is logged anew.
    if (!Logged().emplace(key, std::string(storedValue)).second) return;
    eng::Log::Warning("Saved profile: {} holds {}, {}; read as absent", ForLog(key), storedValue, why);
}

std::optional<int32_t> StoredValue::Int(const std::string& key, int32_t min, int32_t max) {
    const eng::PrefType type = eng::Prefs::TypeOf(key);
    if (type == eng::PrefType::None) return std::nullopt;
    if (type != eng::PrefType::Int) {
        Reject(key, Shown(key), "not a number");
        return std::nullopt;
    }
    const int32_t value = eng::Prefs::GetInt(key);
    // Both bounds are inclusive: with min 1, a stored 1 passes and 0 is refused.
    if (value < min || value > max) {
        Reject(key, std::to_string(value), "outside " + std::to_string(min) + ".." + std::to_string(max));
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> StoredValue::Text(const std::string& key) {
    const eng::PrefType type = eng::Prefs::TypeOf(key);
    if (type == eng::PrefType::None) return std::nullopt;
    if (type != eng::PrefType::Text) {
        Reject(key, Shown(key), "not a text");
        return std::nullopt;
    }
    return eng::Prefs::GetString(key);
}

int32_t StoredValue::SaturatingAdd(int32_t a, int32_t b) {
    // Added in 64 bits, where two 32-bit values cannot overflow: kMax + 1 is 2147483648 and comes
    // back as kMax.
    const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
    if (sum > kMax) return kMax;
    if (sum < kMin) return kMin;
    return static_cast<int32_t>(sum);
}

void StoredValue::ForgetLogged() {
    Logged().clear();
}

}  // namespace game
