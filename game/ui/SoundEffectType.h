#pragma once
// How a voice-over row picks its sound: only Random changes anything (a variant at random).
#include <optional>
#include <string_view>

namespace game {

enum class SoundEffectType { PlayOnce = 0, Loop = 1, StartLoopEnd = 2, Random = 3, PitchShift = 4 };

std::optional<SoundEffectType> ParseSoundEffectType(std::string_view name);

}  // namespace game
