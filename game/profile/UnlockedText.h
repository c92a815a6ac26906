#pragma once
// A tab's saved unlocked outfits ("Unlocked_<tab>"): outfit indices joined by "_" in the order
// they were unlocked, e.g. "0_4_11". The shop only ever appends to it.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class UnlockedText {
public:
    struct List {
        std::vector<int> indices;             // the entries that are outfit indices (0 .. outfits-1), in order
        size_t entries = 0;                   // every entry, readable or not ("" counts as one)
        std::vector<std::string_view> wrong;  // the entries that are no outfit index (into the text read)
    };

    // An entry is an outfit index when it is decimal digits only (no sign, no blank) naming an index
    // below `outfits`; any other entry is skipped and kept in `wrong`.
    static List Parse(std::string_view text, int outfits);
    // The indices joined by "_" as the shop writes them.
    static std::string Format(const std::vector<int>& indices);
};

}  // namespace game
