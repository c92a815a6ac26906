#pragma once
// Builds a jumping contestant (Rozeri Zirod, Vurizo Doroz) as a root object: a bean body carrying
// the main rigid body, a big round head and two stubby legs on joints, every part tagged for
// contacts and held in the play plane, with a cartoon look (toon shading, outline, face, blob
// shadow) and the take-off/landing stretch.
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/characters/PlayerType.h"

namespace eng {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace eng

namespace game {

class CharacterHandler;

struct ContestantLook {
    glm::vec4 shirt;   // body colour
    glm::vec4 shorts;  // legs colour
    glm::vec4 skin;
    glm::vec4 hair;
    glm::vec4 shoes;
    // The game's costumed character model (player: dressed from the saved profile; AI: by the
    // tournament) in place of the plain figure in the colours above.
    bool costumed = true;
    bool isPlayer = false;
};

struct JumpingContestant {
    eng::GameObject* root = nullptr;      // named as asked, tagged as asked; holds the main body
    eng::Rigidbody* mainBody = nullptr;   // the body a jump throws
    eng::Transform* visual = nullptr;     // the body's meshes (stretched by jumps)
    CharacterHandler* handler = nullptr;  // the costumed model's handler (costumed looks only)
};

// Builds the contestant standing with its feet at feetPosition (world), facing the camera.
// The caller adds the Human (or PlayerController) and controller components to root.
JumpingContestant BuildJumpingContestant(const std::string& name, const std::string& tag,
                                         const glm::vec3& feetPosition, const ContestantLook& look);

// The two jumping contestants' looks: the player in the HUD's purple, the opponent in its orange-red.
ContestantLook PlayerLook();
ContestantLook OpponentLook();
// The costumed model's handler, or a plain handler on the root for the plain figure.
CharacterHandler& HandlerOf(const JumpingContestant& contestant, PlayerType type);

}  // namespace game
