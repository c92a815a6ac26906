/*
 * Lets the contestants collect a bucket by touch and pulses its visual child. A trigger hit is
 * traced to the touching object's root, whose name gives the index passed to collectBucket; that
 * plays the effects and sets isPicked, and the next Update hides the object. isPicked must be
 * cleared before the object is shown again, or Update hides it at once.
 */
#include "game/minigames/paint/PaintBucket.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/physics/Collider.h"
#include "game/minigames/paint/Painter.h"
#include "game/ui/AudioManager.h"

namespace game {

void PaintBucket::OnEnable() {
    StartCoroutine(Pulse(), "Pulse");
}

void PaintBucket::Update() {
    if (isPicked) gameObject().SetActive(false);
}

void PaintBucket::OnTriggerEnter(eng::Collider& other) {
    eng::Transform& top = other.transform().root();
    if (top.gameObject().tag != "Player") return;
    Touched(top.gameObject().name);
}

void PaintBucket::Touched(const std::string& name) {
    if (name == "Player") {
        if (isPicked) return;
        eng::Device::Vibrate(100);
        collectBucket(0);
        return;
    }
    int index = 0;
    if (name == "AI 1")
        index = 1;
    else if (name == "AI 2")
        index = 2;
    else if (name == "AI 3")
        index = 3;
    else
        return;
    // The hologram state holds back the AI contestants alone; the player's branch above ignores
    // it.
    if (isHologram || isPicked) return;
    collectBucket(index);
}

void PaintBucket::collectBucket(int index) {
    if (bubblePop.build) {
        eng::GameObject& pop =
            eng::Instantiate(bubblePop, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        eng::Destroy(pop, 1.5f);
    }
    if (AudioManager::instance) AudioManager::instance->PlayOneShot(ClipType::paintBucketCollect);
    if (painterInstance) painterInstance->showSprite(index);
    isPicked = true;
}

eng::Routine PaintBucket::Pulse() {
    bool shrinking = true;
    while (true) {
        co_await eng::WaitForSeconds(0.2f);
        if (!paintBucket) continue;
        const glm::vec3 s = paintBucket->localScale();
        // The turn is decided before the step, so x falls until it is below 0.7, then grows by 0.1
        // each 0.2 seconds until it reaches 1.0.
        if (shrinking && s.x < 0.7f)
            shrinking = false;
        else if (!shrinking && !(s.x < 1.0f))
            shrinking = true;
        paintBucket->SetLocalScale(s + glm::vec3(shrinking ? -0.1f : 0.1f));
    }
}

}  // namespace game
