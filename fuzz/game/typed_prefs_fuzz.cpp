// The typed values kept on top of the preference store: booleans, 64-bit integers as two halves,
// and integer arrays as a Base64 text (the leaderboard record's "costumeIDs").
// Input: a mode byte, then the stored values.
// Beyond not crashing:
//  - a Base64 text that decodes encodes back to the same text, and any bytes survive the round;
//  - a stored array text that reads writes back to the same text; one that does not read gives
//    an empty array and stays stored as it was;
//  - a 64-bit value read from any two stored halves writes back to the same halves, and an
//    absent half reads as the default's half;
//  - a boolean reads true only for a stored integer 1, and the default for a stored text.
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "fuzz/game/FuzzCheck.h"
#include "game/profile/Base64.h"
#include "game/profile/TypedPrefs.h"

namespace {

using game::Base64;
using game::TypedPrefs;

int32_t Int32(fuzz::Input& in) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= uint32_t(in.Byte()) << (8 * i);
    return static_cast<int32_t>(bits);
}

void CheckBase64(std::string_view text) {
    if (const auto bytes = Base64::Decode(text)) FUZZ_CHECK(Base64::Encode(*bytes) == text);
    const std::vector<uint8_t> raw(text.begin(), text.end());
    const auto back = Base64::Decode(Base64::Encode(raw));
    FUZZ_CHECK(back && *back == raw);
}

void CheckIntArray(std::string_view text) {
    const std::string stored(text);
    eng::Prefs::SetString("costumeIDs", stored);
    const std::vector<int32_t> values = TypedPrefs::GetIntArray("costumeIDs");
    const auto bytes = Base64::Decode(stored);
    const bool readable = bytes && !bytes->empty() && (*bytes)[0] == TypedPrefs::kIntArrayMarker &&
                          (bytes->size() - 1) % 4 == 0;
    if (readable) {
        FUZZ_CHECK(values.size() == (bytes->size() - 1) / 4);
        FUZZ_CHECK(TypedPrefs::EncodeIntArray(values) == stored);
    } else {
        FUZZ_CHECK(values.empty());
    }
    FUZZ_CHECK(eng::Prefs::GetString("costumeIDs") == stored);
    TypedPrefs::SetIntArray("copy", values);
    FUZZ_CHECK(TypedPrefs::GetIntArray("copy") == values);
}

void CheckLong(fuzz::Input& in) {
    const uint8_t present = in.Byte();
    const int32_t low = Int32(in), high = Int32(in);
    const int64_t fallback =
        static_cast<int64_t>((uint64_t(uint32_t(Int32(in))) << 32) | uint32_t(Int32(in)));
    if (present & 1) eng::Prefs::SetInt("weeklyScore_lowBits", low);
    if (present & 2) eng::Prefs::SetInt("weeklyScore_highBits", high);
    if (present & 4) eng::Prefs::SetString("weeklyScore_lowBits", "not a number");
    const int64_t value = TypedPrefs::GetLong("weeklyScore", fallback);
    FUZZ_CHECK(TypedPrefs::HasLong("weeklyScore") == ((present & 7) != 0));
    const uint64_t bits = static_cast<uint64_t>(value), fallbackBits = static_cast<uint64_t>(fallback);
    const bool lowIsInt = (present & 1) && !(present & 4);
    FUZZ_CHECK(uint32_t(bits) == (lowIsInt ? uint32_t(low) : uint32_t(fallbackBits)));
    FUZZ_CHECK(uint32_t(bits >> 32) == ((present & 2) ? uint32_t(high) : uint32_t(fallbackBits >> 32)));
    TypedPrefs::SetLong("copy", value);
    FUZZ_CHECK(TypedPrefs::GetLong("copy", ~value) == value);
}

void CheckBool(fuzz::Input& in) {
    const uint8_t how = in.Byte();
    const int32_t stored = Int32(in);
    const bool fallback = (how & 2) != 0;
    if (how & 1)
        eng::Prefs::SetString("isWeeklyReset", std::string(in.Rest()));
    else
        eng::Prefs::SetInt("isWeeklyReset", stored);
    const bool value = TypedPrefs::GetBool("isWeeklyReset", fallback);
    FUZZ_CHECK(value == ((how & 1) ? fallback : stored == 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    eng::Prefs::UseMemory();
    fuzz::Input in(data, size);
    switch (in.Byte() % 4) {
        case 0:
            CheckBase64(in.Rest());
            break;
        case 1:
            CheckIntArray(in.Rest());
            break;
        case 2:
            CheckLong(in);
            break;
        default:
            CheckBool(in);
            break;
    }
    return 0;
}
