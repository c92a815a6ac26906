#pragma once
// What a ragdoll contestant's skin tells its Player: its name and portraits, the root bone of its
// ragdoll and the two arm bodies that taps push.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace eng {
class Rigidbody;
class Transform;
}  // namespace eng

namespace game {

class PlayerInfo : public eng::Component {
public:
    std::string name;
    eng::TexturePtr icon, smallIcon;          // portraits (may be empty)
    eng::Ref<eng::Transform> fbxRoot;         // the ragdoll's root bone
    eng::Ref<eng::Rigidbody> leftForceBody;   // the arm a left push moves
    eng::Ref<eng::Rigidbody> rightForceBody;  // the arm a right push moves
};

}  // namespace game
