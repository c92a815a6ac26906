#include "game/characters/CharacterIdle.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/CharacterRig.h"

namespace game {

void CharacterIdle::Start() {
    rig_ = GetComponent<CharacterRig>();
    if (rig_ && rig_->bone(CharacterBone::Head)) headRestY_ = rig_->bone(CharacterBone::Head)->localPosition().y;
    // Contestants side by side should not breathe and blink in step. The breath moves the bones
    // (and so the bodies that follow them), so its phase comes from where the character stands,
    // not from the cosmetic stream: looks may never change play. Blinks touch only the eyes.
    const glm::vec3 at = transform().position();
    const float spread = std::abs(at.x) * 0.618034f + std::abs(at.z) * 0.381966f;
    phase_ = (spread - std::floor(spread)) * breathPeriod;
    nextBlink_ = eng::Random::cosmetic().Range(0.3f, maxBlinkGap);
}

void CharacterIdle::Update() {
    if (!rig_) return;
    phase_ = std::fmod(phase_ + eng::Time::deltaTime, std::max(breathPeriod, 0.01f));
    breath_ = std::sin(glm::two_pi<float>() * phase_ / std::max(breathPeriod, 0.01f));

    nextBlink_ -= eng::Time::deltaTime;
    if (blinkTime_ < 0.0f && nextBlink_ <= 0.0f) {
        blinkTime_ = 0.0f;
        nextBlink_ = eng::Random::cosmetic().Range(minBlinkGap, maxBlinkGap);
    }
    eyeOpen_ = 1.0f;
    if (blinkTime_ >= 0.0f) {
        blinkTime_ += eng::Time::deltaTime;
        const float t = blinkTime_ / std::max(blinkDuration, 0.01f);
        if (t >= 1.0f) blinkTime_ = -1.0f;
        else eyeOpen_ = 0.1f + 0.9f * std::abs(1.0f - 2.0f * t);
    }
    Apply();
}

void CharacterIdle::OnDisable() {
    // Leave the character at rest (a ragdoll takes over from the rest pose).
    if (gameObject().isDestroying()) return;
    breath_ = 0.0f;
    eyeOpen_ = 1.0f;
    Apply();
}

void CharacterIdle::Apply() {
    if (!rig_) return;
    if (rig_->breath) rig_->breath->SetLocalScale(glm::vec3(1.0f + breathAmount * breath_));
    // Once a ragdoll holds the head (the animation let go), moving it would teleport it.
    const auto* animator = GetComponent<CharacterAnimator>();
    const bool posed = !animator || animator->enabled();
    if (auto* head = rig_->bone(CharacterBone::Head); head && posed) {
        glm::vec3 p = head->localPosition();
        p.y = headRestY_ + headBob * breath_;
        head->SetLocalPosition(p);
    }
    for (const auto& eye : rig_->eyes())
        if (eye) eye->SetLocalScale({1.0f, eyeOpen_, 1.0f});
}

}  // namespace game
