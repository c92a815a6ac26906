#pragma once
// The shop's pictures of the costume pieces, painted from the costume data: a cap, a shirt or a
// pair of trousers in the piece's own colours, plain for common pieces, patterned for rare ones,
// glossy with twinkles for epic ones; the locked picture is the same shape greyed under a lock.
// Also the rarity tile every outfit sits on.
#include <cstdint>

#include "game/characters/Rarity.h"
#include "game/profile/TabType.h"

namespace eng::art {
class ArtImage;
}

namespace game {

class OutfitIconArt {
public:
    // The picture of outfit `index` of a slot, `px` pixels square.
    static eng::art::ArtImage Draw(TabType slot, int32_t index, bool locked, int px = 200);
    // The rounded tile behind an outfit, in its rarity's colours (`px` wide, 0.92 as tall).
    static eng::art::ArtImage Tile(Rarity rarity, int px = 260);
    // The gold ring that marks the worn outfit, the tile's shape.
    static eng::art::ArtImage Outline(int px = 260);
};

}  // namespace game
