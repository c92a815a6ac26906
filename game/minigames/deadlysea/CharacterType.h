#pragma once
// Marks a ragdoll contestant: the user's character or an AI contestant.
namespace game {

enum class CharacterType { Player = 0, AI = 1 };

}  // namespace game
