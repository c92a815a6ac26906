#pragma once
// What every mini-game scene builds around its own play: the round controller, the in-game HUD and
// the screens that end a round (wallet header, round results, tournament end).
#include <string>
#include <vector>

#include "game/core/MiniGame.h"

namespace eng {
class Transform;
}  // namespace eng

namespace game {

class CharacterHandler;
class MiniGameCommonController;
class MiniGameController;

struct RoundSetup {
    MiniGame minigameType = MiniGame::RozeriZirod;
    MiniGameController* miniGame = nullptr;     // the scene's mini-game manager
    float roundDuration = 60.0f;                // seconds of play
    CharacterHandler* player = nullptr;         // contestant 0's character
    std::vector<CharacterHandler*> opponents;   // contestants 1 to N-1, in order
    std::vector<eng::Transform*> hudCharacters; // every contestant's top object, for the name boards
    std::string tutorialText;                   // the hint blinked after the count-down
};

// Builds the round controller with its tracker template, the HUD and the end-of-round screens,
// all wired together; returns the round controller.
MiniGameCommonController& BuildRound(const RoundSetup& setup);

}  // namespace game
