#pragma once
// One contestant's row on the round results screen: portrait badge, level, name and the three
// round-win stars (lit over unlit); the round winner's row pops its stars in and throws confetti.
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Label;
class ParticleSystem;
class UiImage;
}  // namespace eng

namespace game {

class UiConfetti;

class ContestentResultUI : public eng::Component {
public:
    static constexpr float kStarPopSeconds = 0.3f;     // each lit star scales 0 -> 1
    static constexpr float kStarGapSeconds = 0.2f;     // real time between the pop and the punch
    static constexpr float kStarPunch = 1.1f;          // the punch added to its scale
    static constexpr float kStarPunchSeconds = 0.3f;

    eng::Ref<eng::Label> levelText, userName;
    eng::Ref<eng::GameObject> leftStarOnState, middleStarOnState, rightStarOnState;     // lit stars
    eng::Ref<eng::GameObject> leftStarOffState, middleStarOffState, rightStarOffState;  // unlit, underneath
    eng::Ref<eng::ParticleSystem> winConfetti;  // played for the round winner's row, or none
    eng::Ref<UiConfetti> winConfettiUi;         // the same burst drawn over the menus, or none
    bool shouldAnimateStars = false;            // the winner announcement has popped in
    // Portrait badge: a disc in the contestant's colour with the name's initial (until the row
    // carries a rendered portrait).
    eng::Ref<eng::UiImage> portraitBadge;
    eng::Ref<eng::Label> portraitInitial;

    void OnEnable() override;  // hides the lit stars

    void SetUserName(const std::string& name);
    void SetLevel(const std::string& level);
    // Colours the portrait badge and writes the name's first letter on it.
    void SetPortraitBadge(const glm::vec4& color, const std::string& name);
    // Not the winner: lights the stars up to `wins` at once (0..3). The winner: AnimateStars(wins).
    void UpdateRoundWins(int wins, bool winner);
    // Shows the lit stars up to `wins` at scale 0 and pops them in one after the other once
    // shouldAnimateStars is set.
    void AnimateStars(int wins);
    void CanAnimateStars() { shouldAnimateStars = true; }
    void PlayConfettiAnimation();

    // The lit star of round win n (0..2).
    eng::GameObject* LitStar(int n) const;

private:
    eng::Routine StarsRoutine(int wins);
};

}  // namespace game
