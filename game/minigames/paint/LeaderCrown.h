#pragma once
// The leader's crown: sits on the head of the contestant with the highest painted share (none
// while nobody has painted), its gems in the leader's colour; it hops to a new leader when the
// lead changes hands.
#include <array>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace eng {
class Transform;
}

namespace game {

class PaintTheWorldManager;

class LeaderCrown : public eng::Component {
public:
    static constexpr float kHeight = 0.62f;  // from the head's centre along its up
    eng::Ref<PaintTheWorldManager> manager;
    std::array<eng::Ref<eng::Transform>, 4> heads;  // each contestant's head bone
    eng::Ref<eng::Transform> crown;                 // the crown's look (a child), hidden while nobody leads
    eng::MaterialPtr gems;                          // take the leader's colour
    std::array<glm::vec4, 4> colors{};              // the contestants' colours
    int leader = -1;                                // contestant index followed, -1 none

    void LateUpdate() override;
    // The index with the highest score above 0, lowest index on a tie; -1 when all are 0.
    static int Leader(int s0, int s1, int s2, int s3);
};

}  // namespace game
