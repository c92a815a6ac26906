/*
 * Turns a leaderboard into one line of text and back. Build escapes each key, name and costume
 * value before it puts the separators around them; Parse splits on the separators first and
 * unescapes the pieces afterwards, so a comma inside a name cannot split a row. Both directions
 * share the kEscapes table and must be given the same isWeekly, which decides the score field that
 * is written or filled.
 */
#include "game/profile/LeaderboardCacheText.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "game/profile/StoredValue.h"

namespace game {
namespace {

constexpr std::string_view kUp = "\u2191";    // ↑ between a piece's name and value
constexpr std::string_view kDown = "\u2193";  // ↓ between costume values

struct EscapePair {
    std::string_view raw;
    std::string_view escaped;
};
// "%" first, so that unescaping a literal "%25" gives "%" before anything else is looked at.
constexpr EscapePair kEscapes[] = {
    {"%", "%25"}, {",", "%2C"}, {"|", "%7C"}, {kUp, "%E2%86%91"}, {kDown, "%E2%86%93"},
};

// Keeps empty parts: "a,,b" gives "a", "" and "b", and an empty text gives one empty part. The
// parts are views into text, which must outlive them. The separator must not be empty, or start
// would never advance.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

}  // namespace

// A single pass, so a "%" just written is not escaped again: "a,b%" becomes "a%2Cb%25". An arrow
// is several bytes long and is matched and skipped as a whole; other bytes are copied one by one.
std::string LeaderboardCacheText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        for (const EscapePair& pair : kEscapes) {
            if (text.substr(i, pair.raw.size()) == pair.raw) {
                out += pair.escaped;
                i += pair.raw.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

// Moves past each sequence it has decoded, so "%252C" gives the text "%2C" and not a comma. A "%"
// that begins no known sequence is copied as it stands.
std::string LeaderboardCacheText::Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        if (text[i] == '%') {
            for (const EscapePair& pair : kEscapes) {
                if (text.substr(i, pair.escaped.size()) == pair.escaped) {
                    out += pair.raw;
                    i += pair.escaped.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

std::string LeaderboardCacheText::Build(const LeaderboardDictionary& rows, bool isWeekly) {
    std::string text = "{";
    for (const auto& [key, row] : rows) {
        text += "[Key";
        text += kUp;
        text += Escape(key);
        text += ",PlayerName";
        text += kUp;
        text += Escape(row.playerName);
        text += ",PlayerScore";
        text += kUp;
        text += std::to_string(isWeekly ? row.weeklyScore : row.allTimeScore);
        text += ",";
        if (isWeekly) {
            text += "Costumes";
            text += kUp;
            // Exactly four values are written: "3" and "1" alone become 3↓1↓0↓0, and values after
            // the fourth are left out.
            for (size_t i = 0; i < 4; ++i) {
                if (i > 0) text += kDown;
                text += i < row.costumeIDs.size() ? Escape(row.costumeIDs[i]) : std::string("0");
            }
        }
        // After an all-time score this makes two commas in a row, the second standing where the
        // costumes would end. The "|" follows the last row too, so the closing brace becomes an
        // item of its own for Parse.
        text += ",]|";
    }
    text += "}";
    return text;
}

LeaderboardDictionary LeaderboardCacheText::Parse(std::string_view text, bool isWeekly) {
    LeaderboardDictionary rows;
    if (text.empty()) return rows;
    for (std::string_view item : Split(text, "|")) {
        if (item == "}") continue;
        PlayerLeaderboardData row;
        std::string key;
        bool anyNamedValue = false;
        for (std::string_view piece : Split(item, ",")) {
            const size_t arrow = piece.find(kUp);
            if (arrow == std::string_view::npos) continue;  // the empty piece, "]", "{}"
            anyNamedValue = true;
            const std::string_view name = piece.substr(0, arrow);
            const std::string_view value = piece.substr(arrow + kUp.size());
            // The opening brace sticks to the first row's key piece, so the first row has "{[Key"
            // and later rows have "[Key".
            if (name == "{[Key" || name == "[Key") {
                key = Unescape(value);
            } else if (name == "PlayerName") {
                row.playerName = Unescape(value);
            } else if (name == "PlayerScore") {
                int64_t score = 0;
                auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), score);
                // The end is checked as well because from_chars stops at the first character it
                // can't use: "12x" would otherwise pass as 12.
                if (error != std::errc() || end != value.data() + value.size()) {
                    eng::Log::Warning("Leaderboard cache: score \"{}\" is not a number; read as 0", StoredValue::ForLog(value));
                    score = 0;
                }
                (isWeekly ? row.weeklyScore : row.allTimeScore) = score;
            } else if (name == "Costumes") {
                // Values are appended below, so the list is emptied first; a second Costumes piece
                // replaces the first.
                row.costumeIDs.clear();
                for (std::string_view id : Split(value, kDown)) row.costumeIDs.push_back(Unescape(id));
            }
        }
        if (anyNamedValue) rows.Set(key, std::move(row));
    }
    return rows;
}

}  // namespace game
