// The saved profile's own texts: the watch-ad cooldown time ("CooldownTime_<tab>",
// "yyyy-MM-dd HH:mm:ss") and the worn outfit ("CurrentOutfit", "7-3-12").
// Input: a mode byte, then the stored text.
// Beyond not crashing:
//  - a cooldown text that reads writes back to the same text; one that does not read gives the
//    current time and stays stored as it was;
//  - an outfit text of three numbers reads back the same numbers once written again, and any
//    three indices written read back as themselves; the strict read gives wearable indices only;
//  - any text shown in a log line (StoredValue::ForLog) carries no control byte.
#include <array>
#include <string>

#include "engine/prefs/PrefStore.h"
#include "fuzz/game/FuzzCheck.h"
#include "game/profile/OutfitText.h"
#include "game/profile/SavingManager.h"
#include "game/profile/StoredValue.h"
#include "game/profile/WallClock.h"

namespace {

using game::OutfitText;
using game::SavingManager;
using game::WallClock;

void CheckCooldown(std::string_view text, game::TabType tab) {
    static const game::LocalTime kNow = WallClock::Make(2024, 3, 9, 7, 5, 0);
    static const bool clockSet = [] {
        WallClock::SetSource([] { return kNow; });
        return true;
    }();
    (void)clockSet;

    const auto time = WallClock::Parse(text);
    if (time) FUZZ_CHECK(WallClock::Format(*time) == text);

    const std::string stored(text);
    eng::Prefs::SetString(SavingManager::CooldownKey(tab), stored);
    const game::LocalTime read = SavingManager::GetCooldownSavedTime(tab);
    FUZZ_CHECK(read == (time ? *time : kNow));
    FUZZ_CHECK(eng::Prefs::GetString(SavingManager::CooldownKey(tab)) == stored);
}

void CheckOutfit(std::string_view text) {
    const OutfitText::Parts parts = OutfitText::Parse(text);
    if (parts.wellFormed) {
        const OutfitText::Parts again = OutfitText::Parse(OutfitText::Format(parts.ids));
        FUZZ_CHECK(again.wellFormed && again.ids == parts.ids);
    }
    std::array<int32_t, 3> ids{};
    for (size_t i = 0; i < 3 && i < text.size(); ++i)
        ids[i] = static_cast<uint8_t>(text[i]) * 8388607 % 2147483647;
    const OutfitText::Parts written = OutfitText::Parse(OutfitText::Format(ids));
    FUZZ_CHECK(written.wellFormed && written.ids == ids);

    // The strict read a character is dressed from: three indices 0..17 or nothing.
    if (const auto strict = OutfitText::Read(text)) {
        FUZZ_CHECK(parts.wellFormed && parts.ids == *strict);
        for (int32_t id : *strict) FUZZ_CHECK(id >= 0 && id < game::kOutfitsPerTab);
    }
    // Any stored bytes reach a log line without a control byte (C0, DEL or C1).
    const std::string shown = game::StoredValue::ForLog(text);
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto b = static_cast<unsigned char>(shown[i]);
        FUZZ_CHECK(b >= 0x20 && b != 0x7f);
        if (b == 0xc2 && i + 1 < shown.size()) FUZZ_CHECK(static_cast<unsigned char>(shown[i + 1]) >= 0xa0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    eng::Prefs::UseMemory();
    fuzz::Input in(data, size);
    const uint8_t mode = in.Byte();
    if (mode & 1)
        CheckOutfit(in.Rest());
    else
        CheckCooldown(in.Rest(), static_cast<game::TabType>((mode >> 1) % 3));
    return 0;
}
