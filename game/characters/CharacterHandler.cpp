#include "game/characters/CharacterHandler.h"

#include "engine/core/Random.h"

namespace game {

void CharacterHandler::SetAICharacterCostume(const OutFitAndCharacterIDs& ids) {
    currentHead = ids.head;
    currentBody = ids.body;
    currentLegs = ids.legs;
    currentCharacter = ids.characterID;
}

OutFitAndCharacterIDs CharacterHandler::RandomizeCharacterForAI() const {
    OutFitAndCharacterIDs ids;
    ids.head = GetRandomCostume();
    ids.body = GetRandomCostume();
    ids.legs = GetRandomCostume();
    // Range's upper bound is exclusive: 0 .. count - 2.
    ids.characterID = eng::Random::Range(0, static_cast<int>(metas.size()) - 1);
    return ids;
}

int32_t CharacterHandler::GetRandomCostume() {
    const float v = eng::Random::value();
    int32_t start = 0;
    if (v < kCommonShare) {
        start = 0;
    } else if (v < kRareShare) {
        start = kOutfitsPerRarity;
    } else {
        start = 2 * kOutfitsPerRarity;
    }
    return eng::Random::Range(start, start + kOutfitsPerRarity - 1);
}

}  // namespace game
