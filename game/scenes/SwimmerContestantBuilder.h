#pragma once
// Builds a ragdoll swimmer (Duvero Vev, Dudur ede Zadir) as a root object: a Player on the top
// object and, as its first child, the costumed character model (the skin) with the shared ragdoll
// on its bones, a PlayerInfo naming the root bone and the arms taps push, and a PlayerPhysics on
// the root bone. The skin faces the camera (which looks along +z).
#include <string>

#include <glm/vec3.hpp>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class CharacterHandler;
class Player;

struct SwimmerContestant {
    eng::GameObject* root = nullptr;      // the top object, named as asked
    Player* player = nullptr;
    CharacterHandler* handler = nullptr;  // the skin's handler
    eng::Transform* rootBone = nullptr;   // the ragdoll's root bone (the hips)
};

struct SwimmerOptions {
    bool isPlayer = false;
    float scale = 1.0f;       // of the skin
    float massScale = 2.0f;   // of the ragdoll's parts: heavy enough that a flap moves it, not flings it
    float armMassScale = 3.0f;  // the arms taps push: heavy enough not to be flung into a wall
    float drag = 0.8f;        // water
    float maxPartSpeed = 16.0f;  // no limb is flung faster than this into the next step
};

SwimmerContestant BuildSwimmerContestant(const std::string& name, const glm::vec3& feetPosition,
                                         const SwimmerOptions& options);

}  // namespace game
