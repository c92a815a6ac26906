#pragma once
// The game's colours (straight RGBA 0..1). Darkest tone is the deep navy; nothing is pure black.
#include <glm/vec4.hpp>

#include "engine/ui/art/Paint.h"

namespace game::ui {

struct Palette {
    static constexpr glm::vec4 navy = eng::art::color::Hex(0x1B1F3B);       // outlines, text shadows
    static constexpr glm::vec4 cream = eng::art::color::Hex(0xFFF8EC);      // panels
    static constexpr glm::vec4 creamLight = eng::art::color::Hex(0xFFFDF8);
    static constexpr glm::vec4 creamShade = eng::art::color::Hex(0xF8E8CF);
    static constexpr glm::vec4 creamEdge = eng::art::color::Hex(0xE6CFA8);  // panel outline
    static constexpr glm::vec4 greenTop = eng::art::color::Hex(0x3DDC84);   // primary action
    static constexpr glm::vec4 greenBottom = eng::art::color::Hex(0x22B864);
    static constexpr glm::vec4 blueTop = eng::art::color::Hex(0x4DA3FF);    // secondary
    static constexpr glm::vec4 blueBottom = eng::art::color::Hex(0x2F7BEA);
    static constexpr glm::vec4 purpleTop = eng::art::color::Hex(0xA46BFF);  // video / reward
    static constexpr glm::vec4 purpleBottom = eng::art::color::Hex(0x7B3FF2);
    static constexpr glm::vec4 pink = eng::art::color::Hex(0xFF7A8A);       // warning / decline
    static constexpr glm::vec4 gold = eng::art::color::Hex(0xFFC93C);       // cash, accents
    static constexpr glm::vec4 cyan = eng::art::color::Hex(0x42E2F5);       // diamonds
    static constexpr glm::vec4 red = eng::art::color::Hex(0xFF5D6C);
    static constexpr glm::vec4 white = eng::art::color::Hex(0xFFFFFF);
    static constexpr glm::vec4 playerPurple = eng::art::color::Hex(0x8A50FF);
};

}  // namespace game::ui
