/*
 * Splits a text at "_" into outfit indices and rejected entries, and joins indices back into such
 * a text; order and duplicates are kept both ways.
 */
#include "game/profile/UnlockedText.h"

#include <charconv>

namespace game {

UnlockedText::List UnlockedText::Parse(std::string_view text, int outfits) {
    List list;
    size_t start = 0;
    // The <= lets an empty last entry through: "3_" gives two entries, the second one empty and
    // wrong. Without a further "_", end is text.size(), so start moves past it and the loop stops.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('_', start), text.size());
        const std::string_view entry = text.substr(start, end - start);
        ++list.entries;
        int value = -1;
        const auto [ptr, error] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
        // from_chars accepts a minus sign, so "-0" would otherwise pass as index 0.
        const bool digitsOnly = !entry.empty() && entry.front() != '-' && entry.front() != '+';
        if (digitsOnly && error == std::errc() && ptr == entry.data() + entry.size() && value >= 0 && value < outfits)
            list.indices.push_back(value);
        else
            list.wrong.push_back(entry);
        start = end + 1;
    }
    return list;
}

std::string UnlockedText::Format(const std::vector<int>& indices) {
    std::string text;
    for (size_t i = 0; i < indices.size(); ++i) {
        if (i > 0) text += '_';
        text += std::to_string(indices[i]);
    }
    return text;
}

}  // namespace game
