/*
 * Dresses a model by switching its ready-made parts on and off according to four stored indices.
 * Start takes the indices from the save for a player, or as they already stand for other types,
 * then shows the base character and its pieces. Where a later change can affect hair, face or
 * neck, the cover rules run again from the stored indices, so an index has to be updated before
 * its rule runs. Indices are range-checked before they are used to reach a part.
 */
#include "game/characters/CharacterHandler.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PrefStore.h"
#include "game/characters/CharacterRig.h"
#include "game/profile/OutfitText.h"
#include "game/profile/SavingManager.h"

namespace game {
namespace {

void SetAll(const std::vector<eng::Ref<eng::GameObject>>& parts, bool value) {
    for (const auto& part : parts)
        if (part) part->SetActive(value);
}

}  // namespace

// Nothing is checked or shown here. Start picks the indices up, because it loads saved choices
// only for a player, and the range checks there skip bad ones.
void CharacterHandler::SetAICharacterCostume(const OutFitAndCharacterIDs& ids) {
    currentHead = ids.head;
    currentBody = ids.body;
    currentLegs = ids.legs;
    currentCharacter = ids.characterID;
}

OutFitAndCharacterIDs CharacterHandler::RandomizeCharacterForAI() const {
    OutFitAndCharacterIDs ids;
    // Three separate draws, so one costume can mix rarities, for example a common head with epic
    // legs. Reordering the draws changes the costume that a given random sequence produces.
    ids.head = GetRandomCostume();
    ids.body = GetRandomCostume();
    ids.legs = GetRandomCostume();
    // Range's upper bound is exclusive: 0 .. count - 2.
    ids.characterID = eng::Random::Range(0, static_cast<int>(metas.size()) - 1);
    return ids;
}

int32_t CharacterHandler::GetRandomCostume() {
    // One value picks the rarity block, a second draw the piece in it. With v = 0.8 the rare
    // branch gives start = 6, and Range(6, 11) yields 6 to 10 because its upper bound is
    // exclusive.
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

void CharacterHandler::Start() {
    InitializeOutfitByRarity();
    // Other types skip the hiding pass and rely on their parts being switched off already, as
    // CharacterModel builds them.
    if (playerType == PlayerType::player) {
        LoadSavedChoices();
        for (int32_t i = 0; i < static_cast<int32_t>(metas.size()); ++i) CharacterPartsEnabler(false, i);
    }
    CharacterPartsEnabler(true, currentCharacter);
    ChooseOutfit();
}

// A saved choice that cannot be worn (a character or outfit that does not exist) reads as the
// default, logged once; the stored value is left as it is.
void CharacterHandler::LoadSavedChoices() {
    if (eng::Prefs::HasKey(SavingManager::Key::CurrentCharacter)) {
        currentCharacter = SavingManager::SavedCharacter(static_cast<int32_t>(metas.size())).value_or(0);
    } else {
        currentCharacter = 0;
        SavingManager::CurrentCharacter(0);
    }
    if (eng::Prefs::HasKey(SavingManager::Key::CurrentOutfit)) {
        const auto parts = SavingManager::SavedOutfit().value_or(std::array<int32_t, 3>{0, 0, 0});
        currentHead = parts[0];
        currentBody = parts[1];
        currentLegs = parts[2];
    } else {
        currentHead = currentBody = currentLegs = 0;
        SavingManager::CurrentOutfit("0-0-0");
    }
}

void CharacterHandler::InitializeOutfitByRarity() {
    // Index 8, for example, has slot 8 % 6 = 2 and lies below 12, so it lands in rareOutfits[2].
    // Entries from 18 on are ignored.
    for (size_t i = 0; i < outfits.size() && i < 3 * kOutfitsPerRarity; ++i) {
        const size_t slot = i % kOutfitsPerRarity;
        if (i < size_t(kOutfitsPerRarity)) commonOutfits[slot] = outfits[i];
        else if (i < size_t(2 * kOutfitsPerRarity)) rareOutfits[slot] = outfits[i];
        else epicOutfits[slot] = outfits[i];
    }
}

void CharacterHandler::ChooseCharacter(const std::string& characterName) {
    // The search does not stop at a match, so the last of several equal names wins. If -1 remains,
    // the next loop hides every character.
    int32_t found = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(metas.size()); ++i)
        if (metas[size_t(i)].name == characterName) found = i;
    for (int32_t i = 0; i < static_cast<int32_t>(metas.size()); ++i)
        if (i != found) CharacterPartsEnabler(false, i);
    if (found >= 0) CharacterPartsEnabler(true, found);
    setCharacterRequested.Invoke();
}

void CharacterHandler::ChooseOutfit(int32_t index, TabType type) {
    if (!HasOutfit(index)) {
        eng::Log::Warning("CharacterHandler: no outfit {} (the model has {})", index, TotalOutfits());
        return;
    }
    const OutfitMeta& next = outfits[size_t(index)];
    switch (type) {
        case TabType::legs:
            // The old piece goes off before the new one comes on, so choosing the index already
            // worn leaves it shown; the reverse order would hide it.
            if (HasOutfit(currentLegs)) outfits[size_t(currentLegs)].legs.SetPartsActive(false);
            next.legs.SetPartsActive(true);
            currentLegs = index;
            break;
        case TabType::body:
            if (HasOutfit(currentBody) && outfits[size_t(currentBody)].body)
                outfits[size_t(currentBody)].body->SetPartsActive(false);
            if (next.body) next.body->SetPartsActive(true);
            // CheckNeck looks up currentBody, so the index changes first. It changes even when the
            // outfit has no body piece, which leaves the slot bare.
            currentBody = index;
            CheckNeck();
            break;
        case TabType::head:
            if (HasOutfit(currentHead) && outfits[size_t(currentHead)].head)
                outfits[size_t(currentHead)].head->SetPartsActive(false);
            if (next.head) next.head->SetPartsActive(true);
            currentHead = index;
            CheckHair();
            break;
    }
}

void CharacterHandler::ChooseOutfit() {
    if (HasOutfit(currentHead) && outfits[size_t(currentHead)].head) outfits[size_t(currentHead)].head->SetPartsActive(true);
    if (HasOutfit(currentBody) && outfits[size_t(currentBody)].body) outfits[size_t(currentBody)].body->SetPartsActive(true);
    if (HasOutfit(currentLegs)) outfits[size_t(currentLegs)].legs.SetPartsActive(true);
}

void CharacterHandler::CharacterPartsEnabler(bool value, int32_t index) {
    if (!HasCharacter(index)) {
        if (!metas.empty()) eng::Log::Warning("CharacterHandler: no base character {}", index);
        return;
    }
    SetAll(metas[size_t(index)].relatedParts, value);
    if (value) {
        // Set before the rules below, which read it. Hiding leaves it alone, so the rules then
        // still act on the character last made current.
        currentCharacter = index;
        if (auto* rig = GetComponent<CharacterRig>()) rig->FitTo(index);
    }
    CheckHair();
    CheckNeck();
}

void CharacterHandler::CheckHair() {
    if (!HasCharacter(currentCharacter) || !HasOutfit(currentHead)) return;
    const CharacterMeta& character = metas[size_t(currentCharacter)];
    const auto& head = outfits[size_t(currentHead)].head;
    const CoverType cover = head ? head->coverType : CoverType::none;
    switch (cover) {
        case CoverType::none: SetAll(character.coverAllHair, true); break;
        case CoverType::partial:
            // Showing everything first also brings back hair that an earlier piece with full cover
            // had hidden.
            SetAll(character.coverAllHair, true);
            SetAll(character.coverPartialHair, false);
            break;
        case CoverType::all: SetAll(character.coverAllHair, false); break;
    }
    if (character.face) character.face->SetActive(!(head && head->turnFaceOff));
}

void CharacterHandler::CheckNeck() {
    if (!neck || !HasOutfit(currentBody)) return;
    const auto& body = outfits[size_t(currentBody)].body;
    neck->SetActive(!(body && body->turnOffNeck));
}

void CharacterHandler::AddOutfit(const OutfitMeta& outfit, int32_t index) {
    if (index < 0) return;
    // An index past the end is not kept: adding at 10 to a list of 4 stores the entry at 4.
    if (index >= TotalOutfits()) {
        outfits.push_back(outfit);
        return;
    }
    OutfitMeta& existing = outfits[size_t(index)];
    if (outfit.head) {
        if (!existing.head) existing.head.emplace();
        existing.head->relatedParts = outfit.head->relatedParts;
    }
    if (outfit.body) {
        if (!existing.body) existing.body.emplace();
        existing.body->relatedParts = outfit.body->relatedParts;
    }
    // Legs are not optional, so an outfit with an empty legs list clears the existing one.
    existing.legs.relatedParts = outfit.legs.relatedParts;
}

void CharacterHandler::WearCostume(const OutFitAndCharacterIDs& ids) {
    if (HasCharacter(ids.characterID)) {
        for (int32_t i = 0; i < static_cast<int32_t>(metas.size()); ++i)
            if (i != ids.characterID) CharacterPartsEnabler(false, i);
        CharacterPartsEnabler(true, ids.characterID);
    }
    ChooseOutfit(ids.legs, TabType::legs);
    ChooseOutfit(ids.body, TabType::body);
    ChooseOutfit(ids.head, TabType::head);
}

}  // namespace game
