#pragma once
// The saved outfit ("CurrentOutfit"): the head, body and legs outfit indices joined by "-",
// e.g. "7-3-12".
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class OutfitText {
public:
    struct Parts {
        std::array<int32_t, 3> ids{0, 0, 0};  // head, body, legs
        bool wellFormed = false;              // exactly three decimal integers
    };

    // A part that is not a decimal integer reads as 0 and is logged (the profile only ever holds
    // what the shop wrote, but a damaged text must not break the character); missing parts read
    // as 0 and anything after the third part is ignored.
    static Parts Parse(std::string_view text);
    // The three indices when the text is exactly three decimal indices 0..17 joined by "-"
    // (no sign, no blank, nothing after the third); nullopt otherwise. Logs nothing.
    static std::optional<std::array<int32_t, 3>> Read(std::string_view text);
    // Indices are never negative (a "-" in a number would split it).
    static std::string Format(const std::array<int32_t, 3>& ids);
};

}  // namespace game
