#include "game/minigames/paint/SetRandomPose.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace game {

void SetRandomPose::Start() {
    // Purely a look: the cosmetic stream, so play never depends on it.
    const glm::vec3 euler(0.0f, 0.0f, iconPoses[eng::Random::cosmetic().Range(0, 3)]);
    transform().SetLocalEulerAngles(euler);
    if (filledIcon) filledIcon->SetLocalEulerAngles(euler);
    if (mask) mask->SetLocalEulerAngles(euler);
}

}  // namespace game
