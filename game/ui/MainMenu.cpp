/*
 * Runs the main menu's carousel and turns touches into menu requests or a scene load. A press
 * stores its x position, and the release decides between a swipe, a side tap and a tap to play.
 * Turns go through StartCarouselAnimation, which moves the cards and starts the coroutine that
 * changes selectedMinigame part-way through. Start sets the selection to 1, and RestoreCarousel
 * steps from there to the stored last game.
 */
#include "game/ui/MainMenu.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameResult.h"
#include "game/profile/SavingManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CarouselItem.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MiniGameCards.h"

namespace game {
namespace {

constexpr float kMenuMusicTransition = 0.15f;
constexpr float kGameMusicTransition = 0.25f;

void Log(const char* event) {
    if (AnalyticsManager* analytics = AnalyticsManager::instance.get()) analytics->LogCustomEvent(event);
}
void Tap() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(ClipType::genericTap);
}
void Open(MenuType type) {
    if (MenuManager* menus = MenuManager::instance.get()) menus->AddNewMenu(type);
}

}  // namespace

void MainMenu::Settings() {
    Open(MenuType::SettingsScreen);
    Log("SettingsButtonClicked");
}
void MainMenu::Leaderboard() {
    Open(MenuType::Leaderboard);
    Log("LeaderboardButtonClicked");
}
void MainMenu::Outfits() {
    Open(MenuType::Outfits);
    Log("OutfitMenuOpened");
}
void MainMenu::AnalyticsForTapOnXP() { Log("TappedTheXPBar"); }

void MainMenu::NextMinigame() {
    Tap();
    // Direction -1 raises the index by one, because ChangeSelection subtracts it. A tap during a
    // turn still sounds but doesn't turn.
    if (!isAnimatingCarousel) StartCarouselAnimation(-1, true);
}
void MainMenu::PreviousMinigame() {
    Tap();
    if (!isAnimatingCarousel) StartCarouselAnimation(1, true);
}

void MainMenu::PressRegister(float screenX) {
    pressX = screenX;
    isPressed = true;
}

void MainMenu::PressRelease(float screenX) {
    isPressed = false;
    const float d = screenX - pressX;
    if (std::abs(d) > kSwipePixels) {
        if (d > 0) PreviousMinigame();
        else NextMinigame();
        return;
    }
    const float k = canvas ? canvas->scaleFactor() : 1.0f;
    const float w = static_cast<float>(eng::Screen::width);
    // Half the centre card's scaled width. With no valid card it stays 0, so the two side tests
    // cover the whole screen and a tap can't start a game.
    float c = 0.0f;
    if (selectedMinigame >= 0 && selectedMinigame < static_cast<int>(minigameButtons.size()) && minigameButtons[selectedMinigame]) {
        CarouselItem& card = *minigameButtons[selectedMinigame];
        const float width = eng::RectTransform::Of(card.gameObject()).size().x;
        c = width * card.transform().localScale().x * k * 0.5f;
    }
    // The press position decides, not the release. With k = 1, a 1080 wide screen and a 600 wide
    // card at scale 1, c is 300: 240 or less goes back, 840 or more goes forward, and between them
    // the game starts.
    const float p = pressX;
    if (p * k <= k * w * 0.5f - c) PreviousMinigame();
    else if (p * k >= k * w * 0.5f + c) NextMinigame();
    else TapToPlayButtonCallback();
}

void MainMenu::ButtonRelease(float screenX) {
    isPressed = false;
    const float d = screenX - pressX;
    if (std::abs(d) > kSwipePixels) {
        if (d > 0) PreviousMinigame();
        else NextMinigame();
        return;
    }
    TapToPlayButtonCallback();
}

// C++ keeps the sign in a remainder, so the added 4 maps -1 to 3.
int MainMenu::SelectedCard() const { return ((selectedMinigame % 4) + 4) % 4; }

void MainMenu::TapToPlayButtonCallback() {
    const int i = SelectedCard();
    if (!IsPlayable(i)) {
        Tap();
        eng::Log::Info("{} is coming soon: its scene is not in the build list", CardOf(i).name);
        return;
    }
    GameResult::hasPlayedGame = true;
    Tap();
    SavingManager::LastPlayedGame(selectedMinigame);
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayClip(CardOf(i).music, kGameMusicTransition);
    // Unlinks the manager before the load, so later lookups through MenuManager::instance find
    // null and open nothing.
    if (MenuManager* menus = MenuManager::instance.get()) menus->DestroyInstance();
    startedScene = CardOf(i).buildIndex;
    eng::Log::Info("Starting {} (scene {})", CardOf(i).name, startedScene);
    eng::SceneManager::LoadSceneAsync(startedScene, eng::LoadSceneMode::Single);
}

// The first-launch state is read after the half second, so a first launch completed in between
// opens nothing.
void MainMenu::LaunchLeaderboardTutorial() {
    Invoke([] {
        if (MenuManager* menus = MenuManager::instance.get())
            if (menus->IsFirstLaunch()) menus->AddNewMenu(MenuType::Leaderboard);
    }, 0.5f, "LaunchLeaderboardTutorial");
}

void MainMenu::Reparent(int index, eng::Transform* parent) {
    if (index < 0 || index >= static_cast<int>(minigameButtons.size()) || !minigameButtons[index] || !parent) return;
    minigameButtons[index]->transform().SetParent(parent, true);
}

void MainMenu::StartCarouselAnimation(int direction, bool useAnimation) {
    isAnimatingCarousel = true;
    for (auto& card : minigameButtons)
        if (card) card->Move(direction, useAnimation);
    carouselDirection = direction;
    StartCoroutine(ChangeSelection(), "ChangeSelection");
}

eng::Routine MainMenu::ChangeSelection() {
    co_await eng::WaitForSeconds(kTurnSelectDelay);
    // The old card must be reparented before the index changes, since Reparent finds it by index.
    // This happens 0.15 s into the turn; the flag clears 0.35 s later.
    Reparent(selectedMinigame, otherActiveMinigamesParent.get());
    // With four cards, direction 1 at index 0 gives -1 and wraps to 3; direction -1 at 3 wraps to
    // 0.
    selectedMinigame -= carouselDirection;
    const int n = static_cast<int>(minigameButtons.size());
    if (selectedMinigame < 0) selectedMinigame = n - 1;
    if (selectedMinigame >= n) selectedMinigame = 0;
    Reparent(selectedMinigame, selectedMinigameParent.get());
    co_await eng::WaitForSeconds(kTurnSeconds - kTurnSelectDelay);
    isAnimatingCarousel = false;
}

void MainMenu::Start() {
    if (AudioManager* audio = AudioManager::instance.get()) {
        if (!audio->isSplash) audio->PlayClip(ClipType::mainMenuBG, kMenuMusicTransition);
        audio->isSplash = false;
    }
    if (!SavingManager::HasLastPlayed()) SavingManager::LastPlayedGame(3);
    for (size_t i = 0; i < comingSoonSigns.size(); ++i)
        if (eng::GameObject* sign = comingSoonSigns[i].get()) sign->SetActive(!IsPlayable(static_cast<int>(i)));
    selectedMinigame = 1;
    StartCoroutine(RestoreCarousel(), "RestoreCarousel");
}

eng::Routine MainMenu::RestoreCarousel() {
    co_await eng::NextFrame();
    const int last = ((SavingManager::LastPlayedGame() % 4) + 4) % 4;
    while (selectedMinigame != last) {
        // Each pass turns by one card. From 1, targets 0 and 2 give 1 and -1; target 3 would give
        // -2, so it is forced to -1 and takes two passes.
        StartCarouselAnimation(last == 3 ? -1 : selectedMinigame - last, false);
        // Must stay longer than kTurnSelectDelay: the index changes at 0.15 s, so after 0.25 s the
        // loop test sees the new card.
        co_await eng::WaitForSeconds(kRestoreStep);
    }
    restored = true;
}

void MainMenu::Update() {
    MyUpdate();
    if (eng::GameObject* badge = notificationBadge.get()) {
        const bool show = SavingManager::NotificationBadge() == 1;
        if (badge->activeSelf() != show) badge->SetActive(show);
    }
}

void CarouselTouchArea::OnPointerDown(eng::PointerEventData& eventData) {
    if (MainMenu* m = menu.get()) m->PressRegister(eventData.position.x);
}
void CarouselTouchArea::OnPointerUp(eng::PointerEventData& eventData) {
    // PressRelease clears isPressed, so a release without a new press is ignored.
    if (MainMenu* m = menu.get())
        if (m->isPressed) m->PressRelease(eventData.position.x);
}

}  // namespace game
