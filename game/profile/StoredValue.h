#pragma once
// Reading stored values that may be wrong: a profile can hold a row of the wrong type or out of
// range (a damaged or hand-edited store, an older build). Such a value reads as absent, so the
// reader's default applies, and the key is logged once per run and value; what was stored is
// shown escaped, so raw bytes never reach a log line. Sums that are stored saturate at the 32-bit
// limits instead of wrapping.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class StoredValue {
public:
    static constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    static constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    static constexpr size_t kShownBytes = 80;  // longer stored texts are cut in log lines

    // The integer under key when the key holds one within [min, max]; nullopt when it is absent,
    // holds a text or an unreadable row, or is out of range (those three are logged once).
    static std::optional<int32_t> Int(const std::string& key, int32_t min = kMin, int32_t max = kMax);
    // The text under key; nullopt when absent or not a text (logged once).
    static std::optional<std::string> Text(const std::string& key);
    // Logs once per run for this key and stored value that the value is not used, and why.
    static void Reject(const std::string& key, std::string_view storedValue, std::string_view why);
    // The stored value of key as a log line shows it (escaped), whatever its type.
    static std::string Shown(const std::string& key);

    // Bytes as a log line may carry them: printable ASCII and UTF-8 stay, backslash, quote, control
    // bytes (newline, ESC, ...), DEL and bytes that are not UTF-8 become \\, \", \n, \x1b; cut
    // after kShownBytes with "...".
    static std::string ForLog(std::string_view bytes);

    // a + b, held at the 32-bit limits.
    static int32_t SaturatingAdd(int32_t a, int32_t b);

    // Forgets what was logged (tests start each case afresh).
    static void ForgetLogged();
};

}  // namespace game
