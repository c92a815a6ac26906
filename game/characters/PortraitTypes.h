#pragma once
// Where a portrait stands: on the round results screen or on the in-game HUD (HUD portraits
// shrink for large head pieces).

namespace game {

enum class PortraitTypes { Result = 0, HUD = 1 };

}  // namespace game
