#pragma once
// The leaderboard's first-visit tutorial: pages of text on a panel that slides out and back at
// each tap; after the last page the tutorial closes and is marked done.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/menus/BaseMenu.h"

namespace eng {
class Label;
class RectTransform;
}  // namespace eng

namespace game {

class LeaderboardTutorial : public BaseMenu {
public:
    static constexpr glm::vec3 kPanelInPosition{0.0f, 100.0f, 0.0f};

    eng::Ref<eng::RectTransform> panelRect;
    eng::Ref<eng::Label> tutorialText;
    glm::vec3 panelOutPosition{1400.0f, 100.0f, 0.0f};
    float timeToNextStep = 0.6f;  // seconds of a whole page change
    std::vector<std::string> texts;
    int stepsPassed = 0;
    bool pressAllowed = true;

    LeaderboardTutorial() {
        type = MenuType::LeaderboardTutorial;
        isPopup = true;
    }
    void Enable() override;
    // A tap on the tutorial.
    void StepIncrement();

private:
    eng::Routine ChangePage();
    void ShowPage();
};

}  // namespace game
