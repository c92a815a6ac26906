#pragma once
// The base characters of every character model, as data (see BaseCharacterCatalog.cpp). Index =
// character index; the last one is never given to an AI contestant.
#include <vector>

#include "game/characters/BaseCharacterLook.h"

namespace game {

class BaseCharacterCatalog {
public:
    static const std::vector<BaseCharacterLook>& All();
};

}  // namespace game
