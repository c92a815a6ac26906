#pragma once
// The three costume slots, also the outfits shop's tabs. The value names are part of saved keys
// ("CooldownTime_head", "Unlocked_body"), so they must never be renamed.
#include <cstdint>
#include <string_view>

namespace game {

enum class TabType { head = 0, body = 1, legs = 2 };

// Outfits per tab: indices 0 to 17, in rarity blocks of six.
inline constexpr int32_t kOutfitsPerTab = 18;

// The enumeration name of a tab as it appears in saved keys: "head", "body" or "legs".
constexpr std::string_view TabTypeName(TabType type) {
    switch (type) {
        case TabType::head:
            return "head";
        case TabType::body:
            return "body";
        case TabType::legs:
            return "legs";
    }
    return "head";
}

}  // namespace game
