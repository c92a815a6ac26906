/*
 * Reads one costume text as an integer, accepting only a text that is wholly a decimal number in
 * range: "12" gives 12, "12a" gives 0.
 */
#include "game/profile/PlayerLeaderboardData.h"

#include <charconv>

namespace game {

int32_t PlayerLeaderboardData::CostumeID(size_t index) const {
    if (index >= costumeIDs.size()) return 0;
    const std::string& text = costumeIDs[index];
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

}  // namespace game
