#pragma once
// A head piece: its parts, how much of the hair it covers and whether it hides the face.
#include "game/characters/CoverType.h"
#include "game/characters/Meta.h"

namespace game {

struct HeadMeta : Meta {
    CoverType coverType = CoverType::none;  // hair left visible under the piece
    bool turnFaceOff = false;               // true: the face is hidden while worn (closed helmets)
};

}  // namespace game
