// A tab's saved unlocked outfits ("Unlocked_<tab>", "0_4_11") as the shop reads them.
// Input: the stored text.
// Beyond not crashing:
//  - every entry is either an outfit index (0..17) or named as wrong, never both or neither;
//  - every index read is an entry of the text written as digits;
//  - the indices written back read back the same, with nothing wrong.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/game/FuzzCheck.h"
#include "game/profile/UnlockedText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const std::string_view text = in.Rest();
    constexpr int kOutfits = 18;
    const game::UnlockedText::List list = game::UnlockedText::Parse(text, kOutfits);

    size_t separators = 0;
    for (char c : text) separators += c == '_';
    FUZZ_CHECK(list.entries == separators + 1);
    FUZZ_CHECK(list.indices.size() + list.wrong.size() == list.entries);
    for (int index : list.indices) FUZZ_CHECK(index >= 0 && index < kOutfits);
    // The entries that are plain digits, leading zeros dropped, read independently of the parser.
    std::vector<std::string> digitEntries;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('_', start), text.size());
        std::string entry(text.substr(start, end - start));
        const bool digits = !entry.empty() && entry.find_first_not_of("0123456789") == std::string::npos;
        if (digits) {
            entry.erase(0, std::min(entry.find_first_not_of('0'), entry.size() - 1));
            digitEntries.push_back(entry);
        }
        start = end + 1;
    }
    size_t next = 0;  // the indices come in the text's order
    for (int index : list.indices) {
        const std::string written = std::to_string(index);
        while (next < digitEntries.size() && digitEntries[next] != written) ++next;
        FUZZ_CHECK(next < digitEntries.size());
        ++next;
    }
    if (!list.indices.empty()) {
        const game::UnlockedText::List again = game::UnlockedText::Parse(game::UnlockedText::Format(list.indices), kOutfits);
        FUZZ_CHECK(again.indices == list.indices && again.wrong.empty());
    }
    return 0;
}
