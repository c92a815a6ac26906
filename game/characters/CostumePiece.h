#pragma once
// One costume piece as data: the meshes that make it up (each on its bone) and the flags the
// character's hair, face and neck rules read.
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "game/characters/CoverType.h"
#include "game/characters/PartShape.h"

namespace game {

struct CostumePiece {
    std::string name;               // "Crown", "Sailor Shirt"
    std::vector<PartShape> shapes;  // empty: the slot shows nothing
    CoverType coverType = CoverType::none;  // head pieces: the hair left visible
    bool turnFaceOff = false;               // head pieces: hides the face (closed helmets)
    bool turnOffNeck = false;               // body pieces: hides the neck (high collars)
    bool sparkle = false;                   // gentle twinkles around the piece (epic)
    glm::vec4 tone{0.0f};                   // body pieces: the colour it reads as from afar (alpha 0: its first shape's)
};

}  // namespace game
