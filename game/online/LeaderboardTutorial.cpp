/*
 * Steps through a list of texts, one per tap: StepIncrement advances the counter and starts
 * ChangePage, which slides the panel out, swaps the text while it is out and slides it back. While
 * ChangePage runs, pressAllowed is false and further taps are dropped.
 */
#include "game/online/LeaderboardTutorial.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/profile/SavingManager.h"
#include "game/ui/menus/MenuHost.h"

namespace game {

void LeaderboardTutorial::ShowPage() {
    if (eng::Label* label = tutorialText.get())
        if (stepsPassed >= 0 && stepsPassed < static_cast<int>(texts.size())) label->text = texts[static_cast<size_t>(stepsPassed)];
}

void LeaderboardTutorial::Enable() {
    BaseMenu::Enable();
    ShowPage();
    pressAllowed = true;
}

void LeaderboardTutorial::StepIncrement() {
    if (!pressAllowed) return;
    stepsPassed += 1;
    StartCoroutine(ChangePage(), "ChangePage");
}

eng::Routine LeaderboardTutorial::ChangePage() {
    pressAllowed = false;
    // Each slide gets half of timeToNextStep: at 0.6 s the rate is about 3.33 per second, so
    // progress runs from 0 to 1 in 0.3 s. The 0.001 floor avoids a division by zero.
    const float rate = 1.0f / std::max(timeToNextStep * 0.5f, 0.001f);
    float progress = 0.0f;
    while (progress < 1.0f) {
        progress = std::min(1.0f, progress + eng::Time::deltaTime * rate);
        if (eng::RectTransform* rt = panelRect.get()) rt->SetLocalPosition(glm::mix(kPanelInPosition, panelOutPosition, progress));
        co_await eng::NextFrame();
    }
    // With three texts the third tap makes stepsPassed 3, so the panel stays out and the menu
    // closes after the pause below.
    const bool pageLeft = stepsPassed < static_cast<int>(texts.size());
    if (pageLeft) {
        ShowPage();
        while (progress > 0.0f) {
            progress = std::max(0.0f, progress - eng::Time::deltaTime * rate);
            if (eng::RectTransform* rt = panelRect.get()) rt->SetLocalPosition(glm::mix(kPanelInPosition, panelOutPosition, progress));
            co_await eng::NextFrame();
        }
    }
    co_await eng::WaitForSeconds(0.5f);
    pressAllowed = true;
    if (!pageLeft) {
        if (MenuHost* menus = MenuHost::Current()) menus->HideCurrentMenu();
        SavingManager::IsFirstLaunchLeaderboard(false);
    }
}

}  // namespace game
