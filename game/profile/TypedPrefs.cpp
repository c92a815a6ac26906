/*
 * Packs booleans, 64-bit integers and integer arrays into the integer and text entries of
 * eng::Prefs and unpacks them again. The class holds no state of its own, so a read goes back to
 * the store. The 64-bit functions share two suffixed keys and leave the plain key untouched, which
 * is why HasLong has to be asked instead of a test on the key itself. Arrays pass through
 * EncodeIntArray on the way in, and GetIntArray checks the decoded block before it unpacks it.
 */
#include "game/profile/TypedPrefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/profile/Base64.h"

namespace game {
namespace {

std::string LowKey(const std::string& key) {
    return key + "_lowBits";
}
std::string HighKey(const std::string& key) {
    return key + "_highBits";
}

}  // namespace

void TypedPrefs::SetBool(const std::string& key, bool value) {
    eng::Prefs::SetInt(key, value ? 1 : 0);
}

bool TypedPrefs::GetBool(const std::string& key, bool defaultValue) {
    if (!eng::Prefs::HasKey(key)) return defaultValue;
    // The default has no say once the key exists: a stored 2 reads false even with a default of
    // true.
    return eng::Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void TypedPrefs::SetLong(const std::string& key, int64_t value) {
    const uint64_t bits = static_cast<uint64_t>(value);
    // Splitting the unsigned form keeps the exact bits of negative values: -2 is stored as low
    // half -2 and high half -1.
    eng::Prefs::SetInt(LowKey(key), static_cast<int32_t>(static_cast<uint32_t>(bits & 0xFFFFFFFFu)));
    eng::Prefs::SetInt(HighKey(key), static_cast<int32_t>(static_cast<uint32_t>(bits >> 32)));
}

int64_t TypedPrefs::GetLong(const std::string& key, int64_t defaultValue) {
    const uint64_t defaultBits = static_cast<uint64_t>(defaultValue);
    const int32_t defaultLow = static_cast<int32_t>(static_cast<uint32_t>(defaultBits & 0xFFFFFFFFu));
    const int32_t defaultHigh = static_cast<int32_t>(static_cast<uint32_t>(defaultBits >> 32));
    // Back to unsigned before widening: a low half stored as -1 would otherwise sign-extend and
    // overwrite the high half with ones.
    const uint32_t low = static_cast<uint32_t>(eng::Prefs::GetInt(LowKey(key), defaultLow));
    const uint32_t high = static_cast<uint32_t>(eng::Prefs::GetInt(HighKey(key), defaultHigh));
    return static_cast<int64_t>((uint64_t(high) << 32) | uint64_t(low));
}

bool TypedPrefs::HasLong(const std::string& key) {
    return eng::Prefs::HasKey(LowKey(key)) || eng::Prefs::HasKey(HighKey(key));
}

std::string TypedPrefs::EncodeIntArray(const std::vector<int32_t>& values) {
    std::vector<uint8_t> bytes;
    bytes.reserve(1 + values.size() * 4);
    bytes.push_back(kIntArrayMarker);
    for (int32_t value : values) {
        const uint32_t bits = static_cast<uint32_t>(value);
        // 258 becomes the bytes 2, 1, 0, 0. An empty array still has its marker byte, so its block
        // is one byte long, not zero.
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(bits >> shift));
    }
    return Base64::Encode(bytes);
}

void TypedPrefs::SetIntArray(const std::string& key, const std::vector<int32_t>& values) {
    eng::Prefs::SetString(key, EncodeIntArray(values));
}

std::vector<int32_t> TypedPrefs::GetIntArray(const std::string& key) {
    if (!eng::Prefs::HasKey(key)) return {};
    const std::string text = eng::Prefs::GetString(key);
    const auto bytes = Base64::Decode(text);
    // The empty test has to come before the marker is read and before size() - 1, which would wrap
    // around at size 0.
    if (!bytes || bytes->empty() || (*bytes)[0] != kIntArrayMarker || (bytes->size() - 1) % 4 != 0) {
        eng::Log::Warning("Stored integer array \"{}\" is not readable; treated as empty", key);
        return {};
    }
    std::vector<int32_t> values;
    values.reserve((bytes->size() - 1) / 4);
    for (size_t i = 1; i + 4 <= bytes->size(); i += 4) {
        uint32_t bits = 0;
        for (int k = 0; k < 4; ++k) bits |= uint32_t((*bytes)[i + k]) << (8 * k);
        values.push_back(static_cast<int32_t>(bits));
    }
    return values;
}

}  // namespace game
