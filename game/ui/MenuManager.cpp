/*
 * Keeps one current menu and a stack of the menus beneath it, and moves between them with
 * coroutines. AddNewMenu starts OpenTransition, which pushes the current menu; HideCurrentMenu
 * starts CloseTransition, which pops it back. Both hold inTransit while they run, and requests
 * made in that time are dropped, so follow-up menus must wait for it to clear. Start indexes the
 * menus, picks the first screen and schedules the launch count and weekly reward. Update drives
 * the camera turn and the back key.
 */
#include "game/ui/MenuManager.h"

#include <algorithm>
#include <array>
#include <ctime>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiImage.h"
#include "game/characters/CharacterHandler.h"
#include "game/core/ResultsManager.h"
#include "game/profile/LevelUpMeta.h"
#include "game/profile/SavingManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/LeaderboardLink.h"
#include "game/ui/PersistentServices.h"
#include "game/ui/SettingsPopupMenu.h"
#include "game/ui/menus/BackButtonMenu.h"

namespace game {
namespace {

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Once per run, at the end of the first frame the main menu has drawn: the start-up's cost can be
// read from any log (the line's time since start, less the splash's designed waits).
bool menuReadyLogged = false;

void PlaySound(ClipType type) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(type);
}

int32_t StoredRank() { return SavingManager::Rank(); }

}  // namespace

// ---- Life cycle ----

void MenuManager::Awake() {
    // The first manager keeps the instance slot, while MenuHost is taken over each time. The
    // leaderboard link must be fetched before SetCharacter, which sends the costume through it.
    if (!instance) instance = eng::Ref<MenuManager>(*this);
    MenuHost::SetCurrent(this);
    SettingsPopupMenu::ApplyStoredVibration();  // the haptic flag follows the stored vibration toggle
    if (PersistentServices* services = PersistentServices::instance.get()) leaderboardController = services->leaderboardController;
    if (!SavingManager::HasSavedToLeaderboard()) {
        SetCharacter();
        SavingManager::HasSavedToLeaderboard(true);
    }
}

// Clears the flag before counting, so the 2 s timer and OnDestroy can both call this and the
// launch still counts once.
void MenuManager::CountLaunch() {
    if (!launchCountPending_) return;
    launchCountPending_ = false;
    SavingManager::IncrementLaunchedCount();
}

void MenuManager::OnDestroy() {
    CountLaunch();
    if (instance.get() == this) instance = {};
    if (MenuHost::Current() == this) MenuHost::SetCurrent(nullptr);
}

void MenuManager::Start() {
    aspectRatio = static_cast<float>(eng::Screen::height) / static_cast<float>(std::max(1, eng::Screen::width));
    menuIndices.clear();
    for (int i = 0; i < static_cast<int>(menus.size()); ++i) {
        if (!menus[i]) continue;
        // emplace keeps the first entry, so with two menus of one type the lower index wins;
        // MenuOf's search before Start gives the same result.
        menuIndices.emplace(menus[i]->type, i);
        if (menus[i]->type == MenuType::Backbutton) backButton = eng::Ref<BackButtonMenu>(dynamic_cast<BackButtonMenu*>(menus[i].get()));
    }
    if (BaseMenu* main = MenuOf(MenuType::MainMenuScreen)) currentMenu = eng::Ref<BaseMenu>(*main);

    if (!IsFirstLaunch()) {
        if (currentMenu) currentMenu->Enable();
        if (ResultsManager* results = resultsManager.get()) results->CheckToShowResult();
    } else {
        SavingManager::InitializeMuteStatus();
        for (TabType tab : {TabType::head, TabType::body, TabType::legs}) SavingManager::InitializeOutfitsLockedStatus(tab);
        SetCharacter();
        AddNewMenu(MenuType::CharacterSelection);
    }
    fullColor = glm::vec4(1.0f);
    transparentColor = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);

    if (isLaunched) {
        // Counted 2 s after the first menu start of the run, or when the menu is left before then
        // (a tournament started at once), so that every launch counts once.
        launchCountPending_ = true;
        Invoke([this] { CountLaunch(); }, kLaunchCountDelay, "LaunchedCount");
        isLaunched = false;
    }

    LeaderboardLink* board = leaderboardController;
    // Place 50 still earns the screen, 51 doesn't. isRewardGiven is static, so coming back to the
    // menu scene in the same run doesn't show it again.
    if (board && board->IsWeeklyReset() && board->LastWeekTierPosition() <= kWeeklyRewardPositions &&
        !RewardMeta::isRewardGiven) {
        LeaderboardRewardMeta::rankThisWeek = board->LastWeekTierPosition();
        StartCoroutine(WeeklyRewardCall(), "WeeklyRewardCall");
    }
    RefreshOutfitBadges();
    if (!menuReadyLogged) {
        menuReadyLogged = true;
        StartCoroutine([]() -> eng::Routine {
            co_await eng::WaitForEndOfFrame();
            eng::Log::Info("Main menu ready for input ({:.3f} s CPU, {:.3f} s of it on the main thread; frame {})",
                           CpuSeconds(CLOCK_PROCESS_CPUTIME_ID), CpuSeconds(CLOCK_THREAD_CPUTIME_ID), eng::Time::frameCount);
        });
    }
}

// The outfits menu recomputes its badges (UpdateValues) whenever a menu has been hidden.
void MenuManager::RefreshOutfitBadges() {
    if (BaseMenu* outfits = MenuOf(MenuType::Outfits)) outfits->UpdateValues();
}

void MenuManager::Update() {
    if (rotateCamera) RunCameraTurn();
    if (eng::Input::backKeyDown()) {
        const MenuType current = CurrentType();
        if (current != MenuType::LevelUp && current != MenuType::WeeklyLeaderboardReset) HideCurrentMenu();
    }
}

// ---- Queries ----

BaseMenu* MenuManager::MenuOf(MenuType type) const {
    const auto it = menuIndices.find(type);
    if (it != menuIndices.end()) return menus[it->second].get();
    for (const auto& m : menus)  // before Start built the index
        if (m && m->type == type) return m.get();
    return nullptr;
}

MenuType MenuManager::CurrentType() const { return currentMenu ? currentMenu->type : MenuType::MainMenuScreen; }

// The stored flag has the opposite sense: false means the first launch is still going on. The
// setter passes its value straight through, so writing true ends it.
bool MenuManager::IsFirstLaunch() const { return !SavingManager::IsFirstLaunch(); }
void MenuManager::IsFirstLaunch(bool value) { SavingManager::IsFirstLaunch(value); }

bool MenuManager::CameraRotationCondition() const { return currentMenu && IsCharacterScreen(currentMenu->type); }

void MenuManager::DestroyInstance() {
    if (instance.get() == this) instance = {};
    if (MenuHost::Current() == this) MenuHost::SetCurrent(nullptr);
}

// ---- Opening ----

void MenuManager::AddNewMenu(MenuType type) {
    if (currentMenu && currentMenu->type == type) return;
    PlaySound(ClipType::genericTap);
    PlaySound(ClipType::iconSlideIn);
    // Both sounds have been requested by now, so a tap during a transition is heard although its
    // menu is dropped and left out of requestedMenus.
    if (inTransit) {
        eng::Log::Info("Menu {} dropped: a transition is running", static_cast<int>(type));
        return;
    }
    requestedMenus.push_back(type);
    BaseMenu* menu = MenuOf(type);
    if (!menu) {
        eng::Log::Info("Menu {} asked for; this scene has no such screen yet", static_cast<int>(type));
        return;
    }
    StartCoroutine(OpenTransition(eng::Ref<BaseMenu>(*menu)), "OpenTransition");
}

eng::Routine MenuManager::OpenTransition(eng::Ref<BaseMenu> menu) {
    inTransit = true;
    const bool firstLaunch = IsFirstLaunch();
    // A popup leaves the current menu enabled beneath it, so only a full menu makes it leave and
    // waits for that. The first launch skips this step too.
    if (!menu->isPopup && !firstLaunch && currentMenu) {
        BaseMenu* leaving = currentMenu.get();
        leaving->Disable();
        co_await eng::WaitForSeconds(leaving->DeactivationTime());
        // False when a character screen is left, so opening another one doesn't flip the camera,
        // which already faces the character.
        rotationClear = !IsCharacterScreen(leaving->type);
    }
    if (!menu) {
        inTransit = false;
        co_return;
    }
    if (currentMenu) backStack.push_back(currentMenu);
    currentMenu = menu;
    if (BackButtonMenu* bar = backButton.get()) {
        if (!menu->isPopup && !IsFirstLaunch()) {
            bar->SetScreenTitle(menu->menuTitle);
        } else {
            bar->IsEnabled(false);
            if (bar->gameObject().activeSelf()) bar->Disable();
        }
    }
    if (IsCharacterScreen(menu->type) && rotationClear) InitiateCameraRotation();
    menu->Enable();
    co_await eng::WaitForSeconds(menu->DeactivationTime());
    if (BackButtonMenu* bar = backButton.get())
        if (!menu->isPopup && !IsFirstLaunch()) bar->IsEnabled(true);
    inTransit = false;
}

// ---- Closing ----

void MenuManager::OpenQuitMenu() {
    BaseMenu* quit = MenuOf(MenuType::QuitGameMenu);
    if (!quit) {
        eng::Log::Info("No quit menu in this scene");
        return;
    }
    if (inTransit) {
        quit->Enable();  // shown over the transition, not made current
        return;
    }
    AddNewMenu(MenuType::QuitGameMenu);
}

void MenuManager::HideCurrentMenu() {
    PlaySound(ClipType::crossTap);
    // With an empty stack or a running transition nothing is closed; the main menu then asks to
    // quit, and other menus ignore the call.
    if (inTransit || backStack.empty()) {
        if (CurrentType() == MenuType::MainMenuScreen && currentMenu) OpenQuitMenu();
        return;
    }
    StartCoroutine(CloseTransition(), "CloseTransition");
}

// Call this after currentMenu and backStack hold their new values, as both decide whether the bar
// shows.
void MenuManager::ApplyTitleBarAfterClose(BaseMenu& closed) {
    BackButtonMenu* bar = backButton.get();
    if (!bar) return;
    if (backStack.empty() || (currentMenu && currentMenu->isPopup) || IsFirstLaunch()) {
        bar->IsEnabled(false);
        if (bar->gameObject().activeSelf()) bar->Disable();
        return;
    }
    // After a full menu closes, the bar takes the title of the menu returned to. After a popup the
    // title hasn't changed, and the bar only needs showing again because OpenTransition hid it.
    if (!closed.isPopup && currentMenu) {
        bar->SetScreenTitle(currentMenu->menuTitle);
    } else if (!bar->gameObject().activeSelf()) {
        bar->Enable();
    }
    bar->IsEnabled(true);
}

eng::Routine MenuManager::CloseTransition() {
    inTransit = true;
    eng::Ref<BaseMenu> closed = currentMenu;
    rotationClear = IsCharacterScreen(closed->type);
    closed->Disable();
    previousMenu = closed;
    currentMenu = backStack.back();
    backStack.pop_back();
    if (currentMenu && !IsCharacterScreen(currentMenu->type) && rotationClear) InitiateCameraRotation();
    if (currentMenu) co_await eng::WaitForSeconds(currentMenu->DeactivationTime());
    if (closed) ApplyTitleBarAfterClose(*closed);
    // Opening a popup didn't disable the menu beneath, so only a full menu's predecessor is
    // enabled again.
    if (closed && !closed->isPopup && currentMenu) {
        currentMenu->Enable();
        co_await eng::WaitForSeconds(currentMenu->DeactivationTime());
    }
    // Must be cleared before the offers below, since AddNewMenu drops requests while it is set.
    inTransit = false;
    RefreshOutfitBadges();
    if (closed && closed->type == MenuType::LevelUp) {
        if (StoredRank() == 2)
            StartCoroutine(OutfitOfferAfterLevelUp(), "OutfitOfferAfterLevelUp");
        else
            CheckOutfitPopup();
    }
}

eng::Routine MenuManager::OutfitOfferAfterLevelUp() {
    co_await eng::WaitForSeconds(0.5f);
    // One offer per call, rare before legendary. With 1000 cash and 20 diamonds, the first call
    // writes the Rare key and asks for the rare offer; the next finds that key and asks for the
    // legendary one. When neither applies, the new-outfit popup is used.
    if (SavingManager::Currency() >= kRareCash && !eng::Prefs::HasKey(SavingManager::Key::Rare)) {
        eng::Prefs::SetInt(SavingManager::Key::Rare, 1);
        AddNewMenu(MenuType::SuperRarePopup);
    } else if (SavingManager::Diamonds() >= kLegendDiamonds && !eng::Prefs::HasKey(SavingManager::Key::Legend)) {
        eng::Prefs::SetInt(SavingManager::Key::Legend, 1);
        AddNewMenu(MenuType::LegendryPopup);
    } else {
        AddNewMenu(MenuType::NewOutfitPopup);
    }
}

// Closes at once: there are no waits, inTransit isn't set and the camera doesn't turn. With an
// empty stack nothing closes, so the bottom menu stays.
void MenuManager::DisableCurrentMenu() {
    if (!currentMenu || backStack.empty()) return;
    eng::Ref<BaseMenu> closed = currentMenu;
    closed->Disable();
    previousMenu = closed;
    currentMenu = backStack.back();
    backStack.pop_back();
    ApplyTitleBarAfterClose(*closed);
    if (!closed->isPopup && currentMenu) currentMenu->Enable();
    if (closed->type == MenuType::LevelUp && StoredRank() == 2) AddNewMenu(MenuType::NewOutfitPopup);
}

void MenuManager::TakeBackToMainMenuAndLoad(MenuType type) {
    StartCoroutine(BackToMainMenu(type), "TakeBackToMainMenuAndLoad");
}

eng::Routine MenuManager::BackToMainMenu(MenuType type) {
    // Closes one menu per pass. HideCurrentMenu closes nothing during a transition, so a pass that
    // meets one waits for it and tries again. An empty stack also ends the loop, because nothing
    // is left to return to.
    while (CurrentType() != MenuType::MainMenuScreen && !backStack.empty()) {
        HideCurrentMenu();
        co_await eng::WaitUntil([this] { return !inTransit; });
        co_await eng::WaitForSeconds(0.25f);
    }
    AddNewMenu(type);
}

// ---- Launch-time decisions ----

void MenuManager::CallRateusPopup() {
    Invoke([this] { IsRateusAllowed(); }, 1.0f, "IsRateusAllowed");
}

void MenuManager::IsRateusAllowed() {
    // Ranks 4, 8 and 12 pass, and so does 0.
    if (StoredRank() % 4 == 0) AddNewMenu(MenuType::RateusPopup);
}

void MenuManager::CheckLevelUp() {
    if (!LevelUpMeta::hasValue) return;
    AddNewMenu(MenuType::LevelUp);
    LevelUpMeta::hasValue = false;
}

// Shares its keys and limits with OutfitOfferAfterLevelUp, so an offer made by one isn't repeated
// by the other. Here nothing opens when neither offer applies.
void MenuManager::CheckOutfitPopup() {
    if (SavingManager::Currency() >= kRareCash && !eng::Prefs::HasKey(SavingManager::Key::Rare)) {
        eng::Prefs::SetInt(SavingManager::Key::Rare, 1);
        AddNewMenu(MenuType::SuperRarePopup);
    } else if (SavingManager::Diamonds() >= kLegendDiamonds && !eng::Prefs::HasKey(SavingManager::Key::Legend)) {
        eng::Prefs::SetInt(SavingManager::Key::Legend, 1);
        AddNewMenu(MenuType::LegendryPopup);
    }
}

eng::Routine MenuManager::WeeklyRewardCall() {
    co_await eng::WaitUntil([this] { return !inTransit; });
    // Holds the reward back until the first launch is completed, so it doesn't open over character
    // selection.
    co_await eng::WaitUntil([this] { return !IsFirstLaunch(); });
    co_await eng::WaitForSeconds(1.0f);
    AddNewMenu(MenuType::WeeklyLeaderboardReset);
    RewardMeta::isRewardGiven = true;
}

void MenuManager::SetCharacter() {
    if (!eng::Prefs::HasKey(SavingManager::Key::CurrentOutfit)) eng::Prefs::SetString(SavingManager::Key::CurrentOutfit, "0-0-0");
    // A saved outfit that cannot be worn is pushed as the default one (and logged once, escaped).
    const auto parts = SavingManager::SavedOutfit().value_or(std::array<int32_t, 3>{0, 0, 0});
    OutFitAndCharacterIDs ids{parts[0], parts[1], parts[2], 0};
    if (CharacterHandler* character = mainMenuCharacter.get()) ids.characterID = character->CurrentCharacter();
    if (leaderboardController) leaderboardController->SetUserCostumeIDs(ids);
}

// ---- Camera ----

void MenuManager::InitiateCameraRotation() {
    // direction starts at -1, so the first call turns towards the character and each later one
    // reverses it. progress isn't reset, so a turn reversed half-way goes back from where it
    // stands.
    direction = -direction;
    rotateCamera = true;
}

void MenuManager::RunCameraTurn() {
    // With a 0.5 s transition, a 0.1 s frame adds 0.2, so a full turn takes five such frames. The
    // lower bound avoids dividing by zero.
    progress += eng::Time::deltaTime / std::max(1e-4f, cameraTransitionTime) * static_cast<float>(direction);
    const float t = std::clamp(progress, 0.0f, 1.0f);
    if (eng::GameObject* cam = cameraObject.get())
        cam->transform().SetLocalEulerAngles(glm::mix(cameraRotationStartValue, cameraRotationEndValue, t));
    if (eng::UiImage* bg = CharacterSelectionBG.get()) bg->color = glm::mix(transparentColor, fullColor, t);
    // The last step may overshoot, say to 1.1; clamping progress lets the next turn start moving
    // at once instead of first working off the excess.
    if ((progress >= 1.0f && direction > 0) || (progress <= 0.0f && direction < 0)) {
        progress = std::clamp(progress, 0.0f, 1.0f);
        rotateCamera = false;
    }
}

}  // namespace game
