#pragma once
// The icons of the game's UI art set.
#include <array>
#include <string_view>

namespace game::ui {

enum class IconId {
    Cash,
    Diamond,
    Trophy,
    StarLit,
    StarUnlit,
    Gear,
    Back,
    Close,
    Lock,
    Play,
    Medal,
    SoundOn,
    SoundOff,
    Vibration,
    Count  // number of icons, not an icon
};

// Lower-case names (file names of the exported PNGs).
inline constexpr std::array<std::string_view, static_cast<size_t>(IconId::Count)> kIconNames = {
    "cash", "diamond", "trophy", "star_lit", "star_unlit", "gear", "back", "close",
    "lock", "play", "medal", "sound_on", "sound_off", "vibration"};

}  // namespace game::ui
