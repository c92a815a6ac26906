#pragma once
// Whether a costumed character is the player's (dressed from the saved profile) or an AI
// contestant's (dressed by the tournament).

namespace game {

enum class PlayerType { player = 0, aI = 1 };

}  // namespace game
