/*
 * Steps a word through idle, rising and fading, with status as the phase and delay as the time
 * spent in it. ShowWord acts only from idle, so a request made while a word is still up is dropped
 * rather than queued. Update does the rest and returns to idle by itself.
 */
#include "game/core/Encourage.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"

namespace game {

namespace {

constexpr glm::vec3 kStart{0.0f, 1.5f, -8.0f};
constexpr glm::vec3 kTop{0.0f, 4.5f, -8.0f};
constexpr glm::vec3 kRest{0.0f, 0.0f, -8.0f};
constexpr glm::vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};
constexpr glm::vec4 kOpaque{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void Encourage::SetWord() {
    eng::Label* label = word.get();
    if (!label) return;
    // Which word is purely cosmetic: the second stream, so play never changes.
    if (!words.empty()) label->text = words[static_cast<size_t>(eng::Random::cosmetic().Range(0, static_cast<int>(words.size())))];
    label->color = kClear;
}

void Encourage::Prepare() {
    delay = 0.0f;
    if (eng::Label* label = word.get()) label->transform().SetLocalPosition(kStart);
    SetWord();
}

void Encourage::ShowWord() {
    if (status != 0) return;
    Prepare();
    status = 1;
}

void Encourage::Init(int value) {
    (void)value;
    Prepare();
}

void Encourage::Update() {
    if (status == 0) return;
    eng::Label* label = word.get();
    const float dt = eng::Time::deltaTime;
    delay += dt;
    if (status == 1) {
        if (label) {
            eng::Transform& t = label->transform();
            // Each frame covers a share of the distance still left, so the rise slows near the
            // top: at 60 fps the share is 4/60, and the first step goes from 1.5 to 1.7. The clamp
            // stops a frame longer than 0.25 s from overshooting.
            t.SetLocalPosition(glm::mix(t.localPosition(), kTop, glm::clamp(kRiseRate * dt, 0.0f, 1.0f)));
            label->color = glm::mix(label->color, kOpaque, glm::clamp(kAppearRate * dt, 0.0f, 1.0f));
        }
        if (delay >= kPhaseSeconds) {
            status = 2;
            delay = 0.0f;
        }
        return;
    }
    if (label) label->color = glm::mix(label->color, kClear, glm::clamp(kFadeRate * dt, 0.0f, 1.0f));
    if (delay >= kPhaseSeconds) {
        if (label) label->transform().SetLocalPosition(kRest);
        // Also snaps the colour to fully transparent, which the fade only approaches.
        SetWord();
        status = 0;
        delay = 0.0f;
    }
}

}  // namespace game
