/*
 * Converts three outfit ids to and from text such as "3-0-12". Parse is lenient and keeps whatever
 * parts it can read, while Read returns either three valid ids or nothing.
 */
#include "game/profile/OutfitText.h"

#include <charconv>

#include "engine/core/Log.h"
#include "game/profile/StoredValue.h"
#include "game/profile/TabType.h"

namespace game {

// For "3-x-7" the first and third ids are kept, the second stays at its default with a warning,
// and wellFormed is false. A text with fewer than three parts is not well formed either.
OutfitText::Parts OutfitText::Parse(std::string_view text) {
    Parts parts;
    bool allRead = true;
    size_t begin = 0;
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t end = text.find('-', begin);
        const std::string_view piece =
            text.substr(begin, (end == std::string_view::npos ? text.size() : end) - begin);
        int32_t value = 0;
        const auto result = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        ++count;
        if (result.ec == std::errc() && result.ptr == piece.data() + piece.size()) {
            parts.ids[size_t(i)] = value;
        } else {
            allRead = false;
            eng::Log::Warning("Saved outfit \"{}\": part {} is not a number; read as 0", StoredValue::ForLog(text), i + 1);
        }
        if (end == std::string_view::npos) break;
        begin = end + 1;
        if (i == 2) allRead = false;  // a fourth part
    }
    parts.wellFormed = allRead && count == 3;
    return parts;
}

std::optional<std::array<int32_t, 3>> OutfitText::Read(std::string_view text) {
    std::array<int32_t, 3> ids{};
    size_t begin = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
        // The last piece runs to the end of the text, so a fourth part lands in it and fails the
        // check below: "1-2-3-4" leaves "3-4".
        const size_t end = i + 1 < ids.size() ? text.find('-', begin) : text.size();
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view piece = text.substr(begin, end - begin);
        if (piece.empty() || piece.size() > 2 || piece.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        // The result needs no check: one or two digits always parse and fit.
        std::from_chars(piece.data(), piece.data() + piece.size(), ids[i]);
        if (ids[i] >= kOutfitsPerTab) return std::nullopt;
        begin = end + 1;
    }
    return ids;
}

std::string OutfitText::Format(const std::array<int32_t, 3>& ids) {
    return std::to_string(ids[0]) + "-" + std::to_string(ids[1]) + "-" + std::to_string(ids[2]);
}

}  // namespace game
