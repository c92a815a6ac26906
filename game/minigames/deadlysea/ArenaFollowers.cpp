/*
 * Small independent components that copy, chase or time something in the arena. Those that follow
 * a target hold a Ref to it and do nothing while it is unset, so a target may be assigned late, as
 * the hit glow's is.
 */
#include "game/minigames/deadlysea/ArenaFollowers.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/minigames/deadlysea/Player.h"

namespace game {

// The lookup waits 2 seconds, and Update() idles until it has filled root.
void FollowPlayer::Start() {
    Invoke(
        [this] {
            if (!player) return;
            if (auto* p = player->GetComponent<Player>()) root = p->GetFbxRoot();
        },
        2.0f, "FindRoot");
}

void FollowPlayer::Update() {
    if (!root) return;
    const glm::vec3 from = transform().position(), to = root->position();
    // Moves by deltaTime's share of the gap, so it slows as it nears: at 60 frames per second a
    // gap of 6 units closes by 0.1 in a frame.
    if (glm::distance(from, to) > delta) transform().SetPosition(from + (to - from) * eng::Time::deltaTime);
}

void PlayerFollow::Update() {
    if (player) transform().SetPosition(player->position());
}

void GlowScript::LateUpdate() {
    if (playerToFollow) transform().SetPosition(playerToFollow->position());
}

void FixedRotation::Start() { objectRotation = transform().eulerAngles(); }

void FixedRotation::Update() {
    if (!followRotation) return;
    transform().SetEulerAngles({objectRotation.x, objectRotation.y, followRotation->eulerAngles().x});
}

void Wiggle::OnEnable() { StartCoroutine(Shake(), "Wiggle"); }

void Wiggle::Nudge(float dx) {
    // Only x builds up from nudge to nudge; y and z are pinned to fixed values each time.
    glm::vec3 p = transform().localPosition();
    p.x += dx;
    p.y = 42.0f;
    p.z = -1.0f;
    transform().SetLocalPosition(p);
}

// The four nudges sum to zero (+5, -5, -5, +5), so x doesn't creep over the 0.62-second cycle.
eng::Routine Wiggle::Shake() {
    for (;;) {
        co_await eng::WaitForSeconds(0.01f);
        Nudge(5.0f);
        co_await eng::WaitForSeconds(0.05f);
        Nudge(-5.0f);
        co_await eng::WaitForSeconds(0.01f);
        Nudge(-5.0f);
        co_await eng::WaitForSeconds(0.05f);
        Nudge(5.0f);
        co_await eng::WaitForSeconds(0.5f);
    }
}

void AgentActivator::Start() {
    Invoke(
        [this] {
            if (rootM) rootM->SetActive(true);
        },
        3.0f, "Activate");
}

void DestroyParticles::Start() {
    const auto* particles = GetComponent<eng::ParticleSystem>();
    // Without a particle system on the same object the delay is zero.
    eng::Destroy(gameObject(), particles ? particles->duration : 0.0f);
}

}  // namespace game
