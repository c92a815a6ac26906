#pragma once
// The main menu: the mini-game carousel (swipe or tap left and right to turn it, tap the centre
// card to play), the buttons to the settings, leaderboards and outfits, the XP bar and the outfits
// badge. The carousel restores the last mini-game played. A card whose scene is not in the build
// list shows that it is coming soon and does not start.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "game/ui/menus/BaseMenu.h"

namespace eng {
class Canvas;
class GameObject;
class RectTransform;
class Transform;
}  // namespace eng

namespace game {

class CarouselItem;

class MainMenu : public BaseMenu {
public:
    static constexpr float kSwipePixels = 100.0f;
    static constexpr float kTurnSelectDelay = 0.15f;
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr float kRestoreStep = 0.25f;

    std::vector<eng::Ref<CarouselItem>> minigameButtons;  // carousel order
    eng::Ref<eng::Transform> selectedMinigameParent, otherActiveMinigamesParent;
    eng::Ref<eng::Canvas> canvas;
    eng::Ref<eng::GameObject> notificationBadge;
    // Per card: the "coming soon" sign shown while its scene is not in the build list.
    std::vector<eng::Ref<eng::GameObject>> comingSoonSigns;
    int selectedMinigame = 1;
    int carouselDirection = 0;
    bool isAnimatingCarousel = false;
    float pressX = 0.0f;
    bool isPressed = false;

    MainMenu() { type = MenuType::MainMenuScreen; }

    void Settings();
    void Leaderboard();
    void Outfits();
    void AnalyticsForTapOnXP();
    void NextMinigame();
    void PreviousMinigame();
    void PressRegister(float screenX);
    void PressRelease(float screenX);
    void ButtonRelease(float screenX);
    void TapToPlayButtonCallback();
    void LaunchLeaderboardTutorial();
    void StartCarouselAnimation(int direction, bool useAnimation);

    // The selected card's carousel index modulo 4.
    int SelectedCard() const;
    // The scene load started by the last tap to play (build index), or -1.
    int startedScene = -1;
    // True once the restore of the last played card has finished.
    bool restored = false;

    void Start() override;
    void Update() override;

private:
    eng::Routine RestoreCarousel();
    eng::Routine ChangeSelection();
    void Reparent(int index, eng::Transform* parent);
};

// On the carousel's area: forwards presses and releases to the main menu.
class CarouselTouchArea : public eng::Component, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
public:
    eng::Ref<MainMenu> menu;
    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;
};

}  // namespace game
