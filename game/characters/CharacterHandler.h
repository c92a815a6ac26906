#pragma once
// A costumed figure: one base character and one head, body and legs piece shown on a character
// model. The player's handler takes its choices from the saved profile; an AI contestant's handler
// is dressed by the tournament, which draws a costume by rarity for each opponent.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "game/characters/CharacterMeta.h"
#include "game/characters/OutFitAndCharacterIDs.h"
#include "game/characters/PlayerType.h"

namespace game {

class CharacterHandler : public eng::Component {
public:
    // Outfit indices come in rarity blocks of six; only the first five of each block are drawn
    // for AI contestants.
    static constexpr int32_t kOutfitsPerRarity = 6;
    static constexpr float kCommonShare = 0.7f;  // a draw below this is common
    static constexpr float kRareShare = 0.95f;   // below this (and not common) rare, else epic

    PlayerType playerType = PlayerType::player;  // set in the scene
    std::vector<CharacterMeta> metas;            // the base characters; index = character index

    int32_t currentCharacter = 0;  // base character shown
    int32_t currentHead = 0;       // outfit index of the head piece shown
    int32_t currentBody = 0;       // outfit index of the body piece shown
    int32_t currentLegs = 0;       // outfit index of the legs piece shown

    int32_t CurrentCharacter() const { return currentCharacter; }
    int32_t GetCurrentHead() const { return currentHead; }
    int32_t GetCurrentBody() const { return currentBody; }
    PlayerType GetPlayerType() const { return playerType; }

    // Stores the four indices of a costume; the character shows them when it starts.
    void SetAICharacterCostume(const OutFitAndCharacterIDs& ids);
    // A random costume for an AI contestant (this character is left unchanged): head, body and
    // legs each drawn by GetRandomCostume, in that order, then a base character from 0 to the
    // number of base characters - 2 (the last base character never goes to an AI contestant).
    OutFitAndCharacterIDs RandomizeCharacterForAI() const;
    // One outfit index drawn by rarity: 70 % common (0..4), 25 % rare (6..10), 5 % epic (12..16).
    static int32_t GetRandomCostume();
};

}  // namespace game
