#pragma once
// Builds the character model every costumed figure uses: a root object carrying the
// CharacterHandler, its CharacterRig (eleven bones, each a separate object for the ragdoll) and
// CharacterIdle, with every base character (BaseCharacterCatalog) and every costume piece
// (CostumeCatalog) as parts switched off. The handler shows one of each when it starts.
//
// Mini-game scenes place contestants with Place (or Instantiate(Prefab(...))): contestants are
// root objects, so they are found by their top object.
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Prefab.h"
#include "game/characters/PlayerType.h"

namespace eng {
class Transform;
}

namespace game {

class CharacterHandler;

struct CharacterModelOptions {
    PlayerType playerType = PlayerType::player;  // player: dressed from the saved profile
    int layer = 0;                               // layer of every part (portraits use their own)
    bool idle = true;                            // breathe and blink
    bool sparkle = true;                         // epic pieces twinkle
    bool shadow = true;                          // a soft blob shadow follows the hips on the ground
    bool animator = true;                        // a CharacterAnimator holds the pose ("idle", ...)
};

class CharacterModel {
public:
    static constexpr float kHeight = 1.95f;  // feet to the top of the head, world units

    // Builds a model named `name` under parent (nullptr: a root object of the scene being
    // built or the active scene); its feet are at the root's origin, its face looks along +Z.
    static CharacterHandler& Build(const std::string& name, eng::Transform* parent, const CharacterModelOptions& options = {});
    // A template object for Instantiate: the model as a root object.
    static eng::Prefab Prefab(const std::string& name, PlayerType playerType);
    // Places a contestant: a root object at a pose, its shadow on the ground at the feet. AI
    // contestants should be given their costume (SetAICharacterCostume) before their first frame.
    static CharacterHandler& Place(const std::string& name, const glm::vec3& position, const glm::quat& rotation,
                                   PlayerType playerType);
};

}  // namespace game
