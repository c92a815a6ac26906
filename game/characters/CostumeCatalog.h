#pragma once
// The eighteen costume pieces of each slot, as data (CostumeCatalogHead/Body/Legs.cpp). Index =
// outfit index: 0-5 common (simple shapes, solid colours), 6-11 rare (patterns, trims,
// accessories), 12-17 epic (glossy and metallic finishes, glow, twinkles). Index 17 of every
// slot is the special costume every player owns.
#include <array>
#include <cstdint>

#include "game/characters/CostumePiece.h"
#include "game/characters/Rarity.h"
#include "game/profile/TabType.h"

namespace game {

class CostumeCatalog {
public:
    static constexpr int32_t kCount = 18;  // pieces per slot

    static const std::array<CostumePiece, kCount>& Pieces(TabType slot);
    // The rarity block of an outfit index (0-5 common, 6-11 rare, 12-17 epic).
    static Rarity RarityOf(int32_t index) { return static_cast<Rarity>(index < 6 ? 0 : index < 12 ? 1 : 2); }

    static std::array<CostumePiece, kCount> BuildHeads();
    static std::array<CostumePiece, kCount> BuildBodies();
    static std::array<CostumePiece, kCount> BuildLegs();
};

}  // namespace game
