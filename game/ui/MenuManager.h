#pragma once
// The main-menu scene's menu manager: one current menu, a back stack of the menus left, the
// transitions between them (the menus' own element animations, the camera turn towards the
// character for the character screens and the backdrop fade), the title bar with its back button
// and the device's back key, and the launch-time decisions: the first launch, the weekly reward,
// the level-up screen, the rate-us offer and the rare and legendary outfit offers.
//
// A menu asked for that this scene does not hold is logged and remembered in `requestedMenus`,
// so the decision is taken and can be checked before its screen exists.
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/menus/BaseMenu.h"
#include "game/ui/menus/MenuHost.h"
#include "game/ui/menus/MenuType.h"

namespace eng {
class GameObject;
class UiImage;
}  // namespace eng

namespace game {

class BackButtonMenu;
class CharacterHandler;
class CurrencyManager;
class LeaderboardLink;
class ResultsManager;
class XpManager;

class MenuManager : public eng::Component, public MenuHost {
public:
    static inline eng::Ref<MenuManager> instance;
    // True from process start until the first menu-manager start has used it.
    static inline bool isLaunched = true;
    static constexpr float kLaunchCountDelay = 2.0f;  // seconds before "LaunchedCount" grows
    static constexpr int kRareCash = 1000;            // stored cash that earns the rare offer
    static constexpr int kLegendDiamonds = 20;        // stored diamonds that earn the legendary offer
    static constexpr int kWeeklyRewardPositions = 50; // last week's tier places that earn a reward

    // ---- Scene configuration ----
    eng::Ref<eng::GameObject> cameraObject;
    glm::vec3 cameraRotationStartValue{0.0f};  // facing the main menu (degrees)
    glm::vec3 cameraRotationEndValue{0.0f};    // facing the character
    float cameraTransitionTime = 0.5f;
    std::vector<eng::Ref<BaseMenu>> menus;
    eng::Ref<eng::UiImage> CharacterSelectionBG;
    eng::Ref<CharacterHandler> mainMenuCharacter;
    eng::Ref<XpManager> xpManager;
    eng::Ref<ResultsManager> resultsManager;
    eng::Ref<CurrencyManager> currencyManager;

    // ---- State ----
    eng::Ref<BaseMenu> currentMenu, previousMenu;
    std::vector<eng::Ref<BaseMenu>> backStack;
    eng::Ref<BackButtonMenu> backButton;
    float aspectRatio = 0.0f;
    float progress = 0.0f;
    bool rotateCamera = false;
    bool inTransit = false;
    bool rotationClear = true;
    int direction = -1;
    glm::vec4 fullColor{1.0f}, transparentColor{1.0f, 1.0f, 1.0f, 0.0f};
    LeaderboardLink* leaderboardController = nullptr;
    std::map<MenuType, int> menuIndices;
    // Every menu asked for (after the duplicate and transit checks), in order.
    std::vector<MenuType> requestedMenus;

    // ---- MenuHost ----
    void AddNewMenu(MenuType type) override;
    void HideCurrentMenu() override;
    void DisableCurrentMenu() override;
    void CallRateusPopup() override;
    void CheckOutfitPopup() override;
    void CheckLevelUp() override;
    XpManager* GetXpManager() override { return xpManager.get(); }
    CurrencyManager* GetCurrencyManager() override { return currencyManager.get(); }

    void TakeBackToMainMenuAndLoad(MenuType type);
    void IsRateusAllowed();
    void SetCharacter();
    void OpenAdPersonalizationMenu() { AddNewMenu(MenuType::PersonalisedAds); }
    void InitiateCameraRotation();
    bool CameraRotationCondition() const;
    void DestroyInstance();
    // Lets the outfits menu recompute its badges (after a menu is hidden, and at start).
    void RefreshOutfitBadges();

    // True while the first launch is not completed; writing marks it completed.
    bool IsFirstLaunch() const;
    void IsFirstLaunch(bool value);
    bool HasNotch() const { return aspectRatio > 2.0f; }
    bool InTransit() const { return inTransit; }
    CharacterHandler* MainMenuCharacter() const { return mainMenuCharacter.get(); }
    LeaderboardLink* Leaderboard() const { return leaderboardController; }
    void Leaderboard(LeaderboardLink* link) { leaderboardController = link; }
    // The menu of this type in `menus`, or null.
    BaseMenu* MenuOf(MenuType type) const;
    MenuType CurrentType() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    eng::Routine OpenTransition(eng::Ref<BaseMenu> menu);
    eng::Routine CloseTransition();
    eng::Routine BackToMainMenu(MenuType type);
    eng::Routine OutfitOfferAfterLevelUp();
    eng::Routine WeeklyRewardCall();
    void ApplyTitleBarAfterClose(BaseMenu& closed);
    void OpenQuitMenu();
    void RunCameraTurn();
    void CountLaunch();
    bool launchCountPending_ = false;
};

}  // namespace game
