/*
 * Finds the leading score each frame and holds a crown above that contestant's head, hiding it
 * when nobody leads or the head is inactive.
 */
#include "game/minigames/paint/LeaderCrown.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/minigames/paint/PaintTheWorldManager.h"

namespace game {

int LeaderCrown::Leader(int s0, int s1, int s2, int s3) {
    const int s[4] = {s0, s1, s2, s3};
    int best = -1, bestScore = 0;
    // The strict comparison gives ties to the lower index and needs a score above zero: 5, 9, 9, 0
    // gives 1, and all zeros give -1.
    for (int i = 0; i < 4; ++i)
        if (s[i] > bestScore) {
            best = i;
            bestScore = s[i];
        }
    return best;
}

void LeaderCrown::LateUpdate() {
    if (!manager || !crown) return;
    const int now = Leader(manager->playerScore, manager->AI1Score, manager->AI2Score, manager->AI3Score);
    // The gems change colour only when the lead passes to someone; with no leader they keep the
    // last colour.
    if (now != leader && now >= 0 && gems) gems->color = colors[size_t(now)];
    leader = now;
    eng::Transform* head = leader >= 0 ? heads[size_t(leader)].get() : nullptr;
    const bool show = head != nullptr && head->gameObject().activeInHierarchy();
    if (crown->gameObject().activeSelf() != show) crown->gameObject().SetActive(show);
    if (!show) return;
    // The crown sways by 0.04 either way, about once every 1.26 s.
    const float bob = 0.04f * std::sin(eng::Time::time * 5.0f);
    transform().SetPosition(head->position() + head->up() * (kHeight + bob) + glm::vec3(0.0f, 0.0f, -0.2f));
    transform().SetRotation(head->rotation());
}

}  // namespace game
