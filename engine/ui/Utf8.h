#pragma once
// UTF-8 decoding for text that comes from outside (stored names, resources): never fails,
// malformed bytes become U+FFFD.
#include <string>
#include <string_view>

namespace eng {

class Utf8 {
public:
    // Decodes the whole text; invalid or truncated sequences give one U+FFFD each.
    static std::u32string Decode(std::string_view text);
    // Encodes one code point (used to show malformed tags as text); a value that is no character
    // (a surrogate, or above U+10FFFF) is written as U+FFFD, so the text stays valid UTF-8.
    static void Append(std::string& out, char32_t cp);
};

}  // namespace eng
