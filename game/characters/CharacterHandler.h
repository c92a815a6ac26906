#pragma once
// A costumed figure: one base character and one head, body and legs piece shown on a character
// model. The player's handler takes its choices from the saved profile; an AI contestant's handler
// is dressed by the tournament, which draws a costume by rarity for each opponent.
//
// The model carries every base character and every costume piece as parts switched off; the
// handler only switches parts on and off (nothing is created or destroyed when re-dressing).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/characters/CharacterMeta.h"
#include "game/characters/OutFitAndCharacterIDs.h"
#include "game/characters/OutfitMeta.h"
#include "game/characters/PlayerType.h"
#include "game/profile/TabType.h"

namespace game {

class CharacterHandler : public eng::Component {
public:
    // Outfit indices come in rarity blocks of six; only the first five of each block are drawn
    // for AI contestants.
    static constexpr int32_t kOutfitsPerRarity = 6;
    static constexpr float kCommonShare = 0.7f;  // a draw below this is common
    static constexpr float kRareShare = 0.95f;   // below this (and not common) rare, else epic

    // Raised by ChooseCharacter: the menu manager listens and hands the costume to the
    // leaderboard store (SetCharacter). Nothing happens when no one listens.
    static inline eng::Event<> setCharacterRequested;

    PlayerType playerType = PlayerType::player;  // set in the scene
    std::vector<CharacterMeta> metas;            // the base characters; index = character index
    std::vector<OutfitMeta> outfits;             // the costumes; index = outfit index (up to 18)
    eng::Ref<eng::GameObject> neck;              // the neck part

    int32_t currentCharacter = 0;  // base character shown
    int32_t currentHead = 0;       // outfit index of the head piece shown
    int32_t currentBody = 0;       // outfit index of the body piece shown
    int32_t currentLegs = 0;       // outfit index of the legs piece shown

    // Filled at start from `outfits` by rarity block (nothing reads them: draws work on indices).
    std::array<OutfitMeta, 6> commonOutfits, rareOutfits, epicOutfits;

    int32_t CurrentCharacter() const { return currentCharacter; }
    int32_t TotalOutfits() const { return static_cast<int32_t>(outfits.size()); }
    int32_t GetCurrentHead() const { return currentHead; }
    int32_t GetCurrentBody() const { return currentBody; }
    PlayerType GetPlayerType() const { return playerType; }
    // The four indices shown now.
    OutFitAndCharacterIDs CurrentCostume() const { return {currentHead, currentBody, currentLegs, currentCharacter}; }

    // Stores the four indices of a costume; the character shows them when it starts.
    void SetAICharacterCostume(const OutFitAndCharacterIDs& ids);
    // A random costume for an AI contestant (this character is left unchanged): head, body and
    // legs each drawn by GetRandomCostume, in that order, then a base character from 0 to the
    // number of base characters - 2 (the last base character never goes to an AI contestant).
    OutFitAndCharacterIDs RandomizeCharacterForAI() const;
    // One outfit index drawn by rarity: 70 % common (0..4), 25 % rare (6..10), 5 % epic (12..16).
    static int32_t GetRandomCostume();

    // Shows the base character named `characterName` and hides the others (all of them when no
    // name matches; currentCharacter then keeps its value); then raises setCharacterRequested.
    void ChooseCharacter(const std::string& characterName);
    // Swaps the piece of one slot for outfit `index`'s piece of that slot.
    void ChooseOutfit(int32_t index, TabType type);
    // Switches on the head, body and legs pieces of the current indices.
    void ChooseOutfit();
    // Shows or hides base character `index`'s own parts (showing makes it current), then
    // applies the hair, face and neck rules.
    void CharacterPartsEnabler(bool value, int32_t index);
    // Hair and face under the worn head piece: cover none shows every hair part, partial hides
    // the partially covered ones, all hides every one; the face shows unless the piece hides it.
    void CheckHair();
    // The neck shows unless the worn body piece hides it.
    void CheckNeck();
    // Fills the three rarity arrays from `outfits`.
    void InitializeOutfitByRarity();
    // Authoring: appends `outfit` when `index` is past the list's end; otherwise replaces the
    // parts of the existing entry's pieces (head and body only when `outfit` has them), keeping
    // its cover type and flags.
    void AddOutfit(const OutfitMeta& outfit, int32_t index);

    // Re-dresses a started character at run time: base character and all three pieces swap to
    // `ids` (the previous pieces are switched off, nothing is created).
    void WearCostume(const OutFitAndCharacterIDs& ids);

    void Start() override;

private:
    bool HasOutfit(int32_t index) const { return index >= 0 && index < TotalOutfits(); }
    bool HasCharacter(int32_t index) const { return index >= 0 && index < static_cast<int32_t>(metas.size()); }
    void LoadSavedChoices();
};

}  // namespace game
