/*
 * Fills one row of the results screen and times the winner's star show. The row starts with its
 * lit stars hidden; UpdateRoundWins then lights them at once or, for the winner, goes through
 * AnimateStars. StarsRoutine holds there until CanAnimateStars sets the flag, so the row can be
 * filled before the winner is announced.
 */
#include "game/core/ContestentResultUI.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/core/UiConfetti.h"

namespace game {

eng::GameObject* ContestentResultUI::LitStar(int n) const {
    switch (n) {
        case 0: return leftStarOnState.get();
        case 1: return middleStarOnState.get();
        case 2: return rightStarOnState.get();
        default: return nullptr;
    }
}

void ContestentResultUI::OnEnable() {
    for (int n = 0; n < 3; ++n)
        if (eng::GameObject* star = LitStar(n)) star->SetActive(false);
}

void ContestentResultUI::SetUserName(const std::string& name) {
    if (eng::Label* label = userName.get()) label->text = name;
}

void ContestentResultUI::SetLevel(const std::string& level) {
    if (eng::Label* label = levelText.get()) label->text = level;
}

void ContestentResultUI::SetPortraitBadge(const glm::vec4& color, const std::string& name) {
    if (eng::UiImage* badge = portraitBadge.get()) badge->color = color;
    if (eng::Label* initial = portraitInitial.get()) {
        std::string first;
        if (!name.empty()) {
            // Takes the first UTF-8 character whole, since a cut inside it would leave an invalid
            // string: the lead byte gives the length, so 0xC3 in "É" means 2 bytes. The min()
            // covers a name that ends early, and an empty name clears the initial.
            size_t length = 1;
            const auto lead = static_cast<unsigned char>(name[0]);
            if (lead >= 0xF0) length = 4;
            else if (lead >= 0xE0) length = 3;
            else if (lead >= 0xC0) length = 2;
            first = name.substr(0, std::min(length, name.size()));
        }
        initial->text = first;
        initial->allCaps = true;
    }
}

void ContestentResultUI::UpdateRoundWins(int wins, bool winner) {
    if (winner) {
        AnimateStars(wins);
        return;
    }
    // Switches stars off as well as on: with wins = 2, stars 0 and 1 light and star 2 goes dark.
    for (int n = 0; n < 3; ++n)
        if (eng::GameObject* star = LitStar(n)) star->SetActive(n < wins);
}

void ContestentResultUI::AnimateStars(int wins) {
    const int lit = std::clamp(wins, 0, 3);
    for (int n = 0; n < lit; ++n)
        if (eng::GameObject* star = LitStar(n)) {
            // Shrunk before it is activated, so the star never shows at full size ahead of its
            // pop.
            star->transform().SetLocalScale(glm::vec3(0.0f));
            star->SetActive(true);
        }
    StartCoroutine(StarsRoutine(lit), "AnimateStars");
}

eng::Routine ContestentResultUI::StarsRoutine(int wins) {
    auto announced = [this] { return shouldAnimateStars; };
    co_await eng::WaitUntil(announced);
    for (int n = 0; n < wins; ++n) {
        eng::GameObject* star = LitStar(n);
        if (!star) continue;
        eng::Tween::ScaleTo(star->transform(), glm::vec3(1.0f), kStarPopSeconds);
        co_await eng::WaitForSecondsRealtime(kStarGapSeconds);
        // Looked up again because the star may have been destroyed during the wait.
        if (eng::GameObject* again = LitStar(n))
            eng::Tween::PunchScale(again->transform(), glm::vec3(kStarPunch), kStarPunchSeconds);
        co_await eng::NextFrame();
    }
}

void ContestentResultUI::PlayConfettiAnimation() {
    if (eng::ParticleSystem* confetti = winConfetti.get()) confetti->Play();
    if (UiConfetti* confetti = winConfettiUi.get()) confetti->Play();
}

}  // namespace game
