#pragma once
// Builds the in-game HUD of a mini-game scene with the game's UI art: the score bar with a badge
// per contestant and the round timer at the top, the objective panel, the count-down digits, the
// point pop-up, the alarm and round-over labels, the tutorial hint, the quit button, the name
// boards over the characters and the two pop-ups (quit confirmation, no video ready). Every
// mini-game scene and the round test scene build their HUD through it.
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace eng {
class Transform;
}

namespace game {

class CommonUIController;

struct RoundHudConfig {
    int contestants = 2;                        // N: 2 or 4
    std::vector<eng::Transform*> characters;    // contestant i's top object (name boards follow them); may be short
    std::string tutorialText = "TAP TO PLAY!";  // the hint blinked after the count-down
    std::string roundOverText = "TIME'S UP!";   // the round-over label's own text
};

class RoundHud {
public:
    // The marker over the player: its square's side (canvas units) and how far above the
    // player's centre (world units) its middle floats.
    static constexpr float kMarkerSize = 90.0f;
    static constexpr float kMarkerLift = 2.55f;
    // Colour of contestant i on the HUD (badge, name board): the player's purple, then orange,
    // teal and pink.
    static glm::vec4 ContestantColor(int index);
    // Builds the HUD canvas and its pop-ups and returns the wired CommonUIController.
    static CommonUIController& Build(const RoundHudConfig& config);
};

}  // namespace game
