/*
 * Turns a run's output into records: every line is tried, and those that don't parse are dropped.
 * The parser moves one cursor from left to right, through the count, the mini-game, the bare words
 * and then the fields, asking at each stop whether a key starts there. The rounds, wins and winner
 * are filled last, out of the field map, which keeps their printed text too.
 */
#include "tools/soak/TournamentLine.h"

#include <charconv>
#include <sstream>

namespace soak {

namespace {

bool IsKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Where the key of a field starting at `at` ends (the '=' after it), or npos when none starts there.
size_t KeyEnd(std::string_view text, size_t at) {
    size_t i = at;
    while (i < text.size() && IsKeyChar(text[i])) ++i;
    // The key must open with a letter and touch its '=': "cash=" and "x2=" count, while "2x=",
    // "Bean=" and "=5" do not.
    return i > at && i < text.size() && text[i] == '=' && text[at] >= 'a' && text[at] <= 'z'
               ? i
               : std::string_view::npos;
}

bool ToInt(std::string_view text, int& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    // from_chars refuses a leading '+', hence the strip above. It stops at the first character
    // that doesn't fit, so "12abc" fails the end check, and a number too large for int comes back
    // as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

std::string_view NextWord(std::string_view text, size_t& at) {
    while (at < text.size() && text[at] == ' ') ++at;
    const size_t start = at;
    while (at < text.size() && text[at] != ' ') ++at;
    return text.substr(start, at - start);
}

}  // namespace

bool TournamentLine::HasFlag(std::string_view flag) const {
    for (const auto& f : flags)
        if (f == flag) return true;
    return false;
}

int TournamentLine::Number(const std::string& key, int fallback) const {
    const auto found = fields.find(key);
    int value = 0;
    return found != fields.end() && ToInt(found->second, value) ? value : fallback;
}

std::optional<TournamentLine> ParseTournamentLine(std::string_view text) {
    constexpr std::string_view kHead = "tournament ";
    if (text.substr(0, kHead.size()) != kHead) return std::nullopt;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    TournamentLine line;
    size_t at = kHead.size();
    // "2/5" or "2"
    const std::string_view count = NextWord(text, at);
    const size_t slash = count.find('/');
    // Without a slash, substr(0, npos) takes the whole word, so "2" gives index 2 and leaves of at
    // 0.
    if (!ToInt(count.substr(0, slash), line.index)) return std::nullopt;
    if (slash != std::string_view::npos && !ToInt(count.substr(slash + 1), line.of)) return std::nullopt;
    // The mini-game, then bare words up to the first field.
    for (;;) {
        size_t next = at;
        while (next < text.size() && text[next] == ' ') ++next;
        if (next >= text.size() || KeyEnd(text, next) != std::string_view::npos) {
            at = next;
            break;
        }
        const std::string_view word = NextWord(text, at);
        if (line.game.empty())
            line.game = word;
        else
            line.flags.emplace_back(word);
    }
    if (line.game.empty()) return std::nullopt;
    // key=value fields: a value ends where " key=" begins.
    while (at < text.size()) {
        const size_t eq = KeyEnd(text, at);
        if (eq == std::string_view::npos) return std::nullopt;
        size_t end = eq + 1;
        // Tries each space as the end of the value. In "winner=Coco Bean cash=+340" the first
        // space is followed by "Bean", which is no key, so the search goes on; the second is
        // followed by "cash=", so the value is "Coco Bean". Trailing spaces are left out.
        for (;; ++end) {
            end = text.find(' ', end);
            if (end == std::string_view::npos) {
                end = text.size();
                break;
            }
            size_t key = end;
            while (key < text.size() && text[key] == ' ') ++key;
            if (key >= text.size() || KeyEnd(text, key) != std::string_view::npos) break;
        }
        // A key that comes twice keeps its last value.
        line.fields[std::string(text.substr(at, eq - at))] = std::string(text.substr(eq + 1, end - eq - 1));
        at = end;
        while (at < text.size() && text[at] == ' ') ++at;
    }
    line.rounds = line.Number("rounds");
    if (const auto w = line.fields.find("wins"); w != line.fields.end() && w->second != "-") {
        std::istringstream list(w->second);
        for (std::string one; std::getline(list, one, ',');) {
            int n = 0;
            // One bad entry, as in "1,,2", rejects the whole line.
            if (!ToInt(one, n)) return std::nullopt;
            line.wins.push_back(n);
        }
    }
    if (const auto w = line.fields.find("winner"); w != line.fields.end()) line.winner = w->second;
    return line;
}

std::vector<TournamentLine> TournamentLines(const std::string& out) {
    std::vector<TournamentLine> lines;
    std::istringstream in(out);
    for (std::string text; std::getline(in, text);)
        if (auto line = ParseTournamentLine(text)) lines.push_back(std::move(*line));
    return lines;
}

}  // namespace soak
