#pragma once
// Typed values on top of the preference store, which itself holds only 32-bit integers and texts:
//  - boolean: an integer entry, 1 for true and 0 for false; absent reads false;
//  - 64-bit integer: KEY + "_lowBits" holds the low 32 bits and KEY + "_highBits" the high 32 bits;
//  - integer array: a text entry holding the Base64 of a byte block: the marker byte 1, then every
//    element as 4 bytes, least significant byte first; absent reads as an empty array.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class TypedPrefs {
public:
    static void SetBool(const std::string& key, bool value);
    // True only when the stored integer is 1.
    static bool GetBool(const std::string& key, bool defaultValue = false);

    static void SetLong(const std::string& key, int64_t value);
    // Joins the two halves; an absent half reads as the matching half of the default.
    static int64_t GetLong(const std::string& key, int64_t defaultValue = 0);
    // True when either half is stored.
    static bool HasLong(const std::string& key);

    static void SetIntArray(const std::string& key, const std::vector<int32_t>& values);
    // The stored array; an absent key reads empty. A text that is not a well-formed block (bad
    // Base64, a marker other than 1, a length that is not 1 + 4n) is logged and reads empty, and
    // the stored text is left as it was.
    static std::vector<int32_t> GetIntArray(const std::string& key);

    // The text stored for an array: exposed so the encoding can be checked by hand.
    static std::string EncodeIntArray(const std::vector<int32_t>& values);
    static constexpr uint8_t kIntArrayMarker = 1;
};

}  // namespace game
