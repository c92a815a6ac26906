#pragma once
// How a character or costume part is coloured: a base colour, a finish and, for patterns, a
// second colour. Rarity shows in the finish: commons are Matte, rares carry patterns and trims,
// epics are Glossy, Metal, Glow or Glass.
#include <glm/vec4.hpp>

namespace game {

enum class Finish {
    Matte,    // solid toon colour
    Stripes,  // horizontal bands of accent over color
    Dots,     // polka dots of accent over color
    Checks,   // a checker of accent and color
    Glossy,   // a soft highlight band and a bright rim
    Metal,    // strong highlight, deep warm shade (gold, silver)
    Glow,     // lit from inside (emission), for flames, gems, halos
    Glass,    // transparent with a highlight (helmet domes)
    Unlit,    // flat colour, no light (eye highlights, blush)
};

struct Paint {
    glm::vec4 color{1.0f};
    Finish finish = Finish::Matte;
    glm::vec4 accent{1.0f};  // pattern colour
    bool outline = true;     // draw the navy outline (off for tiny face details)
};

}  // namespace game
