#pragma once
// A body piece: its parts and whether it hides the neck (high collars, armour).
#include "game/characters/Meta.h"

namespace game {

struct BodyMeta : Meta {
    bool turnOffNeck = false;  // true: the neck is hidden while worn
};

}  // namespace game
