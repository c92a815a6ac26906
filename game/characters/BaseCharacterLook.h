#pragma once
// One base character as data: its name, skin, build and the shapes of its ears and hair.
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/characters/PartShape.h"

namespace game {

struct BaseCharacterLook {
    std::string name;                // the key character selection uses ("Mochi")
    glm::vec4 skin{1.0f};            // skin tone
    glm::vec4 cheeks{1.0f};          // blush
    glm::vec3 torsoScale{1.0f};      // build: chubby > 1 wide, slim < 1
    glm::vec3 skullScale{1.0f};      // head shape (kept within a few per cent so hats fit)
    std::vector<PartShape> ears;     // hidden with every hair part by closed helmets
    std::vector<PartShape> hairKept; // hair that stays under caps (sides, back, buns)
    std::vector<PartShape> hairTop;  // hair that caps and hats hide (crown, spikes, puffs)
    glm::vec4 brows{1.0f};           // eyebrow colour (usually the hair's)
};

}  // namespace game
