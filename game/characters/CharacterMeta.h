#pragma once
// One base character of a character model: its own parts, its face and its hair parts.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

struct CharacterMeta {
    std::string name;  // the key character selection uses to pick this character
    std::vector<eng::Ref<eng::GameObject>> relatedParts = {};      // the character's own parts
    eng::Ref<eng::GameObject> face = {};                           // eyes, brows, mouth, blush
    std::vector<eng::Ref<eng::GameObject>> coverAllHair = {};      // every hair part (hidden by cover `all`)
    std::vector<eng::Ref<eng::GameObject>> coverPartialHair = {};  // the hair parts a `partial` piece hides
};

}  // namespace game
