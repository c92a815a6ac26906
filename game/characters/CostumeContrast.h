#pragma once
// Keeps contestants apart at a glance: the colour a body piece reads as from across the room, and
// the nudge that moves an AI contestant's body piece to another colour when it would look like the
// player's (or an earlier opponent's). The nudge draws nothing at random, so a seed plays the
// same tournament with or without it.
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "game/characters/OutFitAndCharacterIDs.h"

namespace game {

class CostumeContrast {
public:
    // The colour body piece `body` reads as (its `tone`, else its first shape's colour).
    static glm::vec4 ShirtTone(int32_t body);
    // True when two tones would pass for the same shirt: both pale, both dark, or hues within 30 degrees.
    static bool LookAlike(glm::vec4 a, glm::vec4 b);
    // `body` when its tone differs from every taken body's; otherwise the next body of the same
    // rarity block that an AI can be given (the block's first five, wrapping) and that differs
    // from all of them; `body` when none does.
    static int32_t ApartFrom(int32_t body, const std::vector<int32_t>& taken);
    // Moves each AI costume's body apart from the player's body and from the AIs before it.
    static void DressApart(std::vector<OutFitAndCharacterIDs>& ai, int32_t playerBody);
};

}  // namespace game
