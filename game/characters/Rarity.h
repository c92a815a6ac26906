#pragma once
// Rarity of an outfit. Outfit indices come in blocks of six per rarity:
// 0..5 common, 6..11 rare, 12..17 epic.

namespace game {

enum class Rarity { common = 0, rare = 1, epic = 2 };

}  // namespace game
