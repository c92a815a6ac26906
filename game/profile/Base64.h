#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding), used for byte blocks kept in text entries.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class Base64 {
public:
    static std::string Encode(const std::vector<uint8_t>& bytes);
    // The decoded bytes, or nothing when the text is not well-formed padded Base64 (bits under the
    // padding that are not zero included: "AB==" is not a text Encode writes).
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace game
