#pragma once
// One base character of a character model.
#include <string>

namespace game {

struct CharacterMeta {
    std::string name;  // the key character selection uses to pick this character
};

}  // namespace game
