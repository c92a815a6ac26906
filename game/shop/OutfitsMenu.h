#pragma once
// The outfits shop: three tabs (head, body, legs), each with its 18 outfits on three pages of six
// (common, rare, epic) in a horizontal strip that is dragged or stepped page by page. Unlocked
// outfits are worn by tapping them (saved, and shown on the main-menu character); the only
// purchase is "unlock random", which draws a locked outfit of the page on screen (never the
// highest one while two or more remain) for a price that grows with each outfit already unlocked
// on the page, after a short roulette. A rewarded video pays cash, then waits 30 minutes per tab.
// Badges mark the tabs where an unlock is affordable; the main menu shows one when any tab has it.
//
// Outfit 17 of every tab is the special costume: every player owns it, and it is never sold.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/profile/TabType.h"
#include "game/shop/CurrencyImage.h"
#include "game/shop/RarityPriceInfo.h"
#include "game/shop/Scrollables.h"
#include "game/ui/menus/BaseMenu.h"

namespace eng {
class Button;
class Camera;
class GameObject;
class InputField;
class Label;
class RectTransform;
class Transform;
class UiImage;
struct UiSprite;
}  // namespace eng

namespace game {

class CharacterHandler;
class CooldownController;
class OutfitSelector;
class PanelScroller;

class OutfitsMenu : public BaseMenu {
public:
    static constexpr int kOutfits = 18;
    static constexpr int kPerPage = 6;
    static constexpr int kPages = 3;
    static constexpr int kSpecialOutfit = 17;
    static constexpr int32_t kVideoCash = 250;     // paid by the shop's rewarded video
    static constexpr float kSwipePixels = 100.0f;  // a release further than this turns the page
    static constexpr float kTapPixels = 10.0f;     // a release less than this (signed) is a tap
    static constexpr float kRouletteStep = 0.2f;   // seconds each outfit is lit in the roulette
    static constexpr float kPurchaseSettle = 0.5f; // seconds after the reveal before the next unlock
    static constexpr float kConfettiSeconds = 5.0f;
    static constexpr float kConfettiScale = 0.75f;

    // ---- Scene configuration ----
    std::vector<Scrollables> scrollables;         // one per tab, by tab index
    std::array<RarityPriceInfo, kPages> rarityPriceInfo;  // by page
    std::vector<CurrencyImage> currencyImages;
    std::array<eng::Ref<CooldownController>, 3> cooldownControllers;  // by TabType
    std::vector<eng::Ref<OutfitSelector>> outfitButtons;             // 18, by outfit index
    std::array<eng::Ref<eng::UiImage>, 3> tabImages;                 // head, body, legs; [0] is headTab
    std::shared_ptr<eng::UiSprite> activeTabSprite, inactiveTabSprite;
    eng::Ref<CharacterHandler> mainMenuCharacter;  // none: the menu manager's
    float timeToScroll = 0.3f;
    // Unlock random.
    eng::Ref<eng::GameObject> unlockRandomButton;
    eng::Ref<eng::UiImage> unlockCurrencyImage;
    eng::Ref<eng::Label> priceText;
    // Watch video.
    eng::Ref<eng::Button> watchVideoButton;
    eng::Ref<eng::GameObject> watchVideoButtonObj;
    eng::Ref<eng::UiImage> videoCurrencyImage;
    eng::Ref<eng::GameObject> adRewardContent, cooldownContent;
    eng::Ref<eng::Label> cooldownText;
    // Name and character selection.
    eng::Ref<eng::InputField> nameInput;
    eng::Ref<eng::Label> nameText;                       // the name shown beside the edit button
    eng::Ref<eng::GameObject> characterSelectionDot;
    // The confetti of a reveal: made under `confettiPoint`, destroyed after 5 s.
    std::function<eng::GameObject&(eng::Transform& parent)> confettiEffect;
    eng::Ref<eng::Transform> confettiPoint;
    std::array<eng::Ref<eng::GameObject>, 3> notifBadges;  // head, body, legs
    // Pages.
    std::array<eng::Ref<eng::GameObject>, kPages> dots;
    eng::Ref<eng::GameObject> previousButton, nextButton;
    eng::Ref<eng::RectTransform> centerRefLeft, centerRefRight;
    eng::Ref<eng::Camera> cam;  // the canvas's camera (none for a screen canvas)

    // ---- State ----
    int32_t currentHeadIndex = 0, currentBodyIndex = 0, currentLegsIndex = 0;
    TabType tabType = TabType::head;
    int tabIndex = 0;
    int currentPanel = 0;
    std::vector<int> unlockedOutfits;
    int lockedOutfitsInTab = 0;
    eng::Ref<OutfitSelector> currentSelected;
    bool isPurchasing = false;
    bool enableNotifbadgeHead = false, enableNotifbadgeBody = false, enableNotifbadgeLegs = false;
    eng::Ref<eng::UiImage> currentTabImage;
    std::vector<eng::Ref<PanelScroller>> panels;  // the pages of the tab on screen
    // Press and drag (screen pixels).
    bool isPressed = false;
    float pressX = 0.0f;
    double pressTime = 0.0;
    int pressedRow = 0;
    glm::vec2 pointer{0.0f};  // the pointer now, kept by the page area
    // The outfit the roulette is about to reveal, or -1.
    int revealing = -1;
    // Raised after each reveal with the tab and outfit index (autoplay and tests follow it).
    eng::Event<TabType, int> OutfitRevealed;

    OutfitsMenu() { type = MenuType::Outfits; }

    int32_t CurrentHead() const { return currentHeadIndex; }
    int32_t CurrentBody() const { return currentBodyIndex; }
    int32_t CurrentLegs() const { return currentLegsIndex; }

    // ---- Controls ----
    // Tabs and pages stay as they are while a roulette runs (until its reveal).
    void ChangeTab(const std::string& tabName, eng::UiImage* tabImage);
    void ChangeOutfitElement(int outfitIndex);
    void UnlockRandom();
    void WatchVideo();
    void ChangePlayerName();
    void OnNameEditEnd();
    void GoToCharacterSelection();
    void CheckBadges();
    void EndCooldown(TabType type);
    void UpdateCooldownTime(int minutes, int seconds, TabType type);
    // Pages (+1: the previous page, -1: the next).
    void ScrollPanels(int direction);
    void EnableDot();
    void PressRegister();
    void PressRelease();

    // ---- Queries ----
    // The price of unlocking on the page on screen.
    int32_t CurrentPrice() const;
    // The price on page p when `remaining` of its outfits count as remaining.
    int32_t PriceOf(int page, int remaining) const;
    // Remaining indices of the page on screen (17 always among them), ascending.
    std::vector<int> RemainingInPanel() const;
    // The same for any page and tab, from the saved lists.
    static std::vector<int> RemainingInPanelIndex(int page, TabType tab);
    // The outfit an unlock would pick from these remaining indices (k drawn in 0..count-2), or -1.
    static int GenerateRandom(std::vector<int> remaining);
    // The outfit a tap at this screen point selects on the page on screen.
    int OutfitAt(glm::vec2 screenPoint);
    bool IsUnlocked(int outfitIndex) const;
    bool BadgeOf(TabType tab) const;
    static std::string TabName(TabType tab);  // "Head", "Body", "Legs"

    // The menu manager's refresh after a menu is hidden: recomputes the badges.
    void UpdateValues() override;
    void Awake() override;
    void Enable() override;
    void Disable() override;
    void Update() override;

private:
    void SetTab(const std::string& tabName);
    void SwitchTab(const std::string& tabName, eng::UiImage* tabImage, bool resetPages);
    void UpdateOutfitsStatus();
    void CheckLockedCount();
    void UpdatePurchaseInfo();
    void CheckNeedCooldown();
    void InitiateCooldown();
    void MoveOutline(int outfitIndex);
    void ShowSpecialOutfit();
    void ShowUnlockButton();
    bool UnlockOutfit(int outfitIndex);
    void OnAdCompleted(bool completed);
    int32_t& WornIndex(TabType tab);
    CharacterHandler* Character() const;
    eng::Routine JustUnlockOutfit(int outfitIndex);
    eng::Routine AnimateItem(eng::Ref<eng::Transform> item);

    eng::Subscription adCompleted_;
    int32_t savedBadge_ = -1;
};

}  // namespace game
