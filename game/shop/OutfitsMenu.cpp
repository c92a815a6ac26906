/*
 * Runs the outfits shop: tabs, pages, wearing, the player's name and the rewarded video. Awake
 * restores what was worn, and Enable brings up the Head tab. SwitchTab swaps in a tab's pages and
 * pictures, then SetTab records tabIndex and tabType and reloads the unlocked list; wearing,
 * cooldown and badges all work on that current tab. A watched video comes back through the ads
 * manager's AdCompleted event, pays cash and starts the tab's CooldownController, which reports
 * back through UpdateCooldownTime and EndCooldown.
 */
#include "game/shop/OutfitsMenu.h"

#include <algorithm>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/characters/CharacterHandler.h"
#include "game/characters/CharacterSelectionMenu.h"
#include "game/profile/CurrencyManager.h"
#include "game/profile/SavingManager.h"
#include "game/profile/StoredValue.h"
#include "game/profile/UnlockedText.h"
#include "game/profile/XpManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/shop/CooldownController.h"
#include "game/shop/OutfitSelector.h"
#include "game/shop/PanelScroller.h"
#include "game/ui/AudioManager.h"
#include "game/ui/MenuManager.h"
#include "platform/ads/AdUnit.h"

namespace game {
namespace {

// Like the two helpers below, it does nothing when its target is missing, so callers need no
// checks of their own.
void Play(ClipType clip) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(clip);
}

void Open(MenuType type) {
    if (MenuManager* menus = MenuManager::instance.get()) menus->AddNewMenu(type);
}

void SetActive(const eng::Ref<eng::GameObject>& object, bool value) {
    if (eng::GameObject* go = object.get()) go->SetActive(value);
}

// "7-3-12" into three indices; a part that is not a number reads 0.
std::array<int32_t, 3> ParseOutfit(const std::string& text) {
    // Parts that are missing keep this 0, so "7-3" gives 7, 3, 0.
    std::array<int32_t, 3> parts{0, 0, 0};
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t dash = text.find('-', start);
        const std::string_view piece(text.data() + start, (dash == std::string::npos ? text.size() : dash) - start);
        int32_t value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The whole piece must be a number below kOutfits: "12x" stops at the x and reads 0, and
        // so does an empty piece. A damaged save therefore falls back to outfit 0 and cannot give
        // an index out of range.
        parts[i] = (error == std::errc() && end == piece.data() + piece.size() && value >= 0 && value < OutfitsMenu::kOutfits) ? value : 0;
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    return parts;
}

}  // namespace

std::string OutfitsMenu::TabName(TabType tab) {
    switch (tab) {
        case TabType::head: return "Head";
        case TabType::body: return "Body";
        case TabType::legs: return "Legs";
    }
    return "Head";
}

CharacterHandler* OutfitsMenu::Character() const {
    // The reference set on the menu wins over the menu manager's character. Both may be missing,
    // so callers must handle null.
    if (CharacterHandler* c = mainMenuCharacter.get()) return c;
    if (MenuManager* menus = MenuManager::instance.get()) return menus->MainMenuCharacter();
    return nullptr;
}

// Returns a reference so that ChangeOutfitElement can write the new index through it.
int32_t& OutfitsMenu::WornIndex(TabType tab) {
    switch (tab) {
        case TabType::body: return currentBodyIndex;
        case TabType::legs: return currentLegsIndex;
        case TabType::head: break;
    }
    return currentHeadIndex;
}

bool OutfitsMenu::IsUnlocked(int outfitIndex) const {
    // Only membership counts, so an outfit listed twice makes no difference here.
    return std::find(unlockedOutfits.begin(), unlockedOutfits.end(), outfitIndex) != unlockedOutfits.end();
}

bool OutfitsMenu::BadgeOf(TabType tab) const {
    switch (tab) {
        case TabType::body: return enableNotifbadgeBody;
        case TabType::legs: return enableNotifbadgeLegs;
        case TabType::head: break;
    }
    return enableNotifbadgeHead;
}

// ---- Life cycle ----

void OutfitsMenu::Awake() {
    // A first run has no saved outfit; it is written before the read below, so that both start
    // from the same value.
    if (!eng::Prefs::HasKey(SavingManager::Key::CurrentOutfit)) SavingManager::CurrentOutfit("0-0-0");
    const auto worn = ParseOutfit(SavingManager::CurrentOutfit());
    currentHeadIndex = worn[0];
    currentBodyIndex = worn[1];
    currentLegsIndex = worn[2];
    if (!SavingManager::HasNameSaved()) SavingManager::Name(CharacterSelectionMenu::kDefaultName);
    if (eng::InputField* field = nameInput.get()) {
        field->SetTextWithoutNotify(SavingManager::Name());
        // The listeners hold a checked reference, because the field could call them after the menu
        // is gone.
        eng::Ref<OutfitsMenu> self(*this);
        field->onValueChanged.AddListener([self](const std::string& text) {
            if (!self || !self->nameInput) return;
            // The same rule as character selection: letters only, up to 8, the first capitalised.
            const std::string accepted = CharacterSelectionMenu::FilterName(text, self->nameText ? self->nameText->text : "");
            // Writing back without notifying keeps this handler from calling itself again.
            if (accepted != text) self->nameInput->SetTextWithoutNotify(accepted);
            if (self->nameText) self->nameText->text = accepted;
        });
        field->onEndEdit.AddListener([self](const std::string&) {
            if (self) self->OnNameEditEnd();
        });
        // The field stays hidden until ChangePlayerName shows it; OnNameEditEnd hides it again.
        field->gameObject().SetActive(false);
    }
    if (eng::Label* label = nameText.get()) label->text = SavingManager::Name();
}

void OutfitsMenu::Enable() {
    BaseMenu::Enable();
    // Clears what an earlier visit may have left; a revealing index of 0 or more would block tab
    // changes.
    isPurchasing = false;
    revealing = -1;
    // Must come before SwitchTab, which reaches ContinueCooldown through SetTab: a controller
    // without its menu starts no countdown.
    for (auto& controller : cooldownControllers)
        if (controller) controller->Register(*this);
    // Covers the pages of all tabs, not only the one about to be shown, since switching tabs does
    // not set the time again.
    for (auto& tab : scrollables)
        for (auto& page : tab.panels)
            if (page) page->TransitionTime(timeToScroll);
    currentPanel = 0;
    // Pages are not reset here, because the loop below first has to initialise those that have
    // never been shown.
    SwitchTab("Head", tabImages[0].get(), false);
    for (auto& page : panels) {
        if (!page) continue;
        if (!page->IsInitiated()) page->Init();
        else page->ResetPanelInitialPosition();
    }
    SetActive(previousButton, false);
    SetActive(nextButton, true);
    SetActive(watchVideoButtonObj, true);
    SetActive(characterSelectionDot, !SavingManager::IsCharacterSelectionOpened());
    EnableDot();
    // The handler captures this directly, so the subscription is kept in adCompleted_ and dropped
    // in Disable.
    if (AdsManager* ads = AdsManager::instance.get())
        adCompleted_ = ads->AdCompleted.Subscribe([this](bool completed) { OnAdCompleted(completed); });
    ShowSpecialOutfit();
    SetActive(notifBadges[0], enableNotifbadgeHead);
    SetActive(notifBadges[1], enableNotifbadgeBody);
    SetActive(notifBadges[2], enableNotifbadgeLegs);
    if (eng::Label* label = nameText.get()) label->text = SavingManager::Name();
    // A value of 1 brings the shop to the second page once; storing 2 keeps later openings on the
    // first.
    if (SavingManager::Rare() == 1) {
        SavingManager::Rare(2);
        if (currentPanel < 1) ScrollPanels(-1);
    }
    // The same one-time jump, to the last page. The loop ends only because each ScrollPanels(-1)
    // raises currentPanel; it also carries on correctly from the page the rare offer opened.
    if (SavingManager::Legend() == 1) {
        SavingManager::Legend(2);
        while (currentPanel < kPages - 1) ScrollPanels(-1);
    }
    CheckBadges();
}

void OutfitsMenu::Disable() {
    // A roulette cut short by leaving still reveals and wears what was bought.
    if (revealing >= 0) {
        // Stopped first, so that the routine cannot reveal the same outfit a second time.
        StopCoroutine("JustUnlockOutfit");
        const int outfit = revealing;
        revealing = -1;
        // ChangeOutfitElement refuses outfits that are not in this list, so the new one has to be
        // added before it is worn. ChangeTab is blocked during a reveal, which means tabType is
        // still the tab of the purchase.
        if (!IsUnlocked(outfit)) unlockedOutfits.push_back(outfit);
        // MoveOutline turns off only the outline it last recorded, so a highlight left on another
        // button has to be cleared here.
        for (auto& selector : outfitButtons)
            if (selector && selector->Outline()) selector->Outline()->SetActive(false);
        if (AnalyticsManager* analytics = AnalyticsManager::instance.get())
            analytics->LogCustomEvent("OutfitUnlocked", platform::AnalyticsEventData{{"OutfitID_" + std::string(TabTypeName(tabType)), outfit}});
        ChangeOutfitElement(outfit);
        isPurchasing = false;
    }
    BaseMenu::Disable();
    adCompleted_.Reset();
    isPressed = false;
}

void OutfitsMenu::UpdateValues() { CheckBadges(); }

void OutfitsMenu::Update() {
    MyUpdate();
    if (isPressed) {
        // The strip follows the finger: screen pixels into the strip's canvas units.
        float scale = 1.0f;
        // The lower limit avoids a division by zero when the strip's parent is scaled to nothing.
        if (!panels.empty() && panels[0] && panels[0]->transform().parent())
            scale = std::max(1e-4f, panels[0]->transform().parent()->lossyScale().x);
        // The sign turns a drag to the left into a positive value: 60 pixels left at scale 2 gives
        // 30.
        for (auto& page : panels)
            if (page) page->SetSwipedValue(-(pointer.x - pressX) / scale);
    }
    // The flags are refreshed before they are shown, so a badge follows its cause within the same
    // frame.
    CheckBadges();
    SetActive(notifBadges[0], enableNotifbadgeHead);
    SetActive(notifBadges[1], enableNotifbadgeBody);
    SetActive(notifBadges[2], enableNotifbadgeLegs);
}

// ---- Tabs ----

void OutfitsMenu::ChangeTab(const std::string& tabName, eng::UiImage* tabImage) {
    if (revealing >= 0) return;  // the roulette runs on this tab's page until its reveal
    SwitchTab(tabName, tabImage, true);
}

void OutfitsMenu::SwitchTab(const std::string& tabName, eng::UiImage* tabImage, bool resetPages) {
    // The old tab is dimmed before the new one is lit; in the other order, pressing the current
    // tab again would leave it dimmed.
    if (eng::UiImage* previous = currentTabImage.get()) previous->sprite = inactiveTabSprite;
    if (tabImage) {
        tabImage->sprite = activeTabSprite;
        currentTabImage = eng::Ref<eng::UiImage>(*tabImage);
    }
    for (auto& tab : scrollables) {
        if (tab.tabName != tabName) continue;
        // From here on dragging and page resets act on this tab's pages. A name that matches no
        // tab leaves the previous pages in place.
        panels = tab.panels;
        for (auto& outfit : tab.outfits) {
            eng::UiImage* place = outfit.iconPlace.get();
            if (!place) continue;
            // Each outfit gets its unlocked picture for now; UpdateOutfitsStatus swaps in the lock
            // pictures later. The native size is taken from the sprite, so the sprite has to be
            // set first.
            place->sprite = outfit.icon;
            place->SetNativeSize();
            place->transform().SetLocalScale(glm::vec3(outfit.scaleValue));
            place->transform().SetLocalPosition({0.0f, outfit.upValue, 0.0f});
        }
        break;
    }
    // A tab change goes back to the first page, so the previous arrow is hidden; Enable does the
    // same work itself and passes false.
    if (resetPages) {
        for (auto& page : panels)
            if (page) page->ResetPanelInitialPosition();
        SetActive(previousButton, false);
        SetActive(nextButton, true);
        currentPanel = 0;
        SetActive(watchVideoButtonObj, true);
    }
    // Has to follow the loop above, or the unlocked pictures set there would cover the lock
    // pictures.
    SetTab(tabName);
    EnableDot();
}

void OutfitsMenu::SetTab(const std::string& tabName) {
    int index = -1;
    if (tabName == "Head") index = 0;
    else if (tabName == "Body") index = 1;
    else if (tabName == "Legs") index = 2;
    // The index serves both as the position in the per-tab arrays and as the TabType value, so the
    // enum must keep the order head, body, legs. An unknown name keeps the current tab but still
    // refreshes its state.
    if (index >= 0) {
        tabIndex = index;
        tabType = static_cast<TabType>(index);
        MoveOutline(WornIndex(tabType));
    }
    Play(ClipType::genericTap);
    UpdateOutfitsStatus();
    CheckNeedCooldown();
    CheckLockedCount();
}

void OutfitsMenu::MoveOutline(int outfitIndex) {
    // The old outline goes off even when the new index is invalid, in which case no outfit is
    // marked.
    if (OutfitSelector* old = currentSelected.get())
        if (old->Outline()) old->Outline()->SetActive(false);
    if (outfitIndex < 0 || outfitIndex >= static_cast<int>(outfitButtons.size()) || !outfitButtons[outfitIndex]) return;
    currentSelected = outfitButtons[outfitIndex];
    if (currentSelected->Outline()) currentSelected->Outline()->SetActive(true);
}

void OutfitsMenu::UpdateOutfitsStatus() {
    const std::string saved = SavingManager::UnlockedOutfits(tabType);
    unlockedOutfits.clear();
    // Everything counts as unlocked here, and the pictures stay as SwitchTab set them.
    if (!AdsManager::instance || AdsManager::IsMarketing()) {
        for (int i = 0; i < kOutfits; ++i) unlockedOutfits.push_back(i);
        return;
    }
    const Scrollables* tab = tabIndex < static_cast<int>(scrollables.size()) ? &scrollables[tabIndex] : nullptr;
    auto show = [&](int i, bool unlocked) {
        if (!tab || i >= static_cast<int>(tab->outfits.size())) return;
        if (eng::UiImage* place = tab->outfits[i].iconPlace.get()) place->sprite = unlocked ? tab->outfits[i].icon : tab->outfits[i].lockImage;
    };
    // All are locked first and the saved ones opened afterwards, so an outfit missing from the
    // list ends up locked.
    for (int i = 0; i < kOutfits; ++i) show(i, false);
    const UnlockedText::List list = UnlockedText::Parse(saved, kOutfits);
    for (int value : list.indices) {
        unlockedOutfits.push_back(value);
        show(value, true);
    }
    // Entries that cannot be used are logged and skipped; the readable ones still count.
    for (std::string_view wrong : list.wrong)
        if (!wrong.empty())
            eng::Log::Warning("Unlocked list \"{}\" holds \"{}\", which is no outfit", StoredValue::ForLog(saved),
                              StoredValue::ForLog(wrong));
    // Added on whichever tab is loaded and regardless of the save, so this outfit can be worn
    // without being bought.
    unlockedOutfits.push_back(kSpecialOutfit);
    show(kSpecialOutfit, true);
}

void OutfitsMenu::ShowSpecialOutfit() {
    if (kSpecialOutfit < static_cast<int>(outfitButtons.size()) && outfitButtons[kSpecialOutfit])
        outfitButtons[kSpecialOutfit]->gameObject().SetActive(true);
}

// ---- Wearing ----

void OutfitsMenu::ChangeOutfitElement(int outfitIndex) {
    CharacterHandler* character = Character();
    const int total = character ? character->TotalOutfits() : kOutfits;
    // A refused index has no effect at all: no sound, no outline, nothing saved.
    if (outfitIndex < 0 || outfitIndex >= total || !IsUnlocked(outfitIndex)) return;
    Play(ClipType::iconSelection);
    // Stored before the save below, which writes all three slots together: with 7-3-12 worn,
    // choosing body 5 saves "7-5-12".
    WornIndex(tabType) = outfitIndex;
    if (character) character->ChooseOutfit(outfitIndex, tabType);
    MoveOutline(outfitIndex);
    SavingManager::CurrentOutfit(std::to_string(currentHeadIndex) + "-" + std::to_string(currentBodyIndex) + "-" +
                                 std::to_string(currentLegsIndex));
    if (MenuManager* menus = MenuManager::instance.get()) menus->SetCharacter();
    ShowSpecialOutfit();
}

// ---- Name and character selection ----

void OutfitsMenu::ChangePlayerName() {
    if (eng::InputField* field = nameInput.get()) {
        // The field was hidden, so its object is switched on before it is asked to take the input.
        field->gameObject().SetActive(true);
        field->SetTextWithoutNotify(SavingManager::Name());
        field->ActivateInputField();
    }
}

void OutfitsMenu::OnNameEditEnd() {
    eng::InputField* field = nameInput.get();
    if (!field) return;
    std::string name = field->text();
    // An emptied field falls back to the default name, so a blank name is never saved here.
    if (name.empty()) name = CharacterSelectionMenu::kDefaultName;
    SavingManager::Name(name);
    if (eng::Label* label = nameText.get()) label->text = name;
    field->gameObject().SetActive(false);
    // The name also appears outside the shop, so the XP manager is told to redraw it.
    if (MenuManager* menus = MenuManager::instance.get())
        if (XpManager* xp = menus->GetXpManager()) xp->UpdateNameOnUI();
}

void OutfitsMenu::GoToCharacterSelection() {
    // Once this is saved, Enable no longer shows the dot.
    if (!SavingManager::IsCharacterSelectionOpened()) SavingManager::IsCharacterSelectionOpened(true);
    SetActive(characterSelectionDot, false);
    Open(MenuType::CharacterSelection);
}

// ---- Watch video and its cooldown ----

void OutfitsMenu::WatchVideo() {
    if (eng::Device::internetReachability() == eng::NetworkReachability::NotReachable) {
        Open(MenuType::NoInternetPopup);
        return;
    }
    AdsManager* ads = AdsManager::instance.get();
    // Nothing is paid at this point; the reward waits for OnAdCompleted. A missing ads manager
    // ends in the same popup as an ad that has not loaded.
    if (ads && ads->IsAdLoaded(platform::AdUnit::RewardedVideo)) {
        ads->ShowAd(platform::AdUnit::RewardedVideo, AdPlacement::OutfitRewardedVideo);
        return;
    }
    Open(MenuType::AdsNotAvailable);
}

void OutfitsMenu::OnAdCompleted(bool completed) {
    // A video that was not finished pays nothing and starts no cooldown.
    if (!completed || !isActiveAndEnabled()) return;
    // Only the shop's own video pays here (a popup over the shop may show one of its own).
    if (AdsManager* ads = AdsManager::instance.get())
        if (ads->lastAdPlacement != AdPlacement::OutfitRewardedVideo) return;
    if (MenuManager* menus = MenuManager::instance.get())
        if (CurrencyManager* wallet = menus->GetCurrencyManager()) wallet->IncreaseCurrencyValue(kVideoCash);
    InitiateCooldown();
}

void OutfitsMenu::InitiateCooldown() {
    if (eng::Button* button = watchVideoButton.get()) button->interactable = false;
    SetActive(cooldownContent, true);
    SetActive(adRewardContent, false);
    // The cooldown belongs to the tab on screen, so a video watched on Head does not start one for
    // Body.
    if (CooldownController* controller = cooldownControllers[tabIndex].get()) controller->InitiateCooldown();
}

void OutfitsMenu::CheckNeedCooldown() {
    CooldownController* controller = cooldownControllers[tabIndex].get();
    // This reads the saved end again, so a cooldown that ran out while another tab was open is
    // noticed here.
    if (controller && controller->HasRemainingTimeOnCooldown()) {
        if (eng::Button* button = watchVideoButton.get()) button->interactable = false;
        SetActive(cooldownContent, true);
        SetActive(adRewardContent, false);
        controller->ContinueCooldown();
        return;
    }
    // The button is shared by the tabs, so it has to be freed again when the previous tab had it
    // blocked.
    if (eng::Button* button = watchVideoButton.get()) button->interactable = true;
    SetActive(adRewardContent, true);
    SetActive(cooldownContent, false);
}

void OutfitsMenu::UpdateCooldownTime(int minutes, int seconds, TabType type) {
    // The countdowns of other tabs may still be running and call this too; only the tab on screen
    // may write the label.
    if (type != tabType) return;
    if (eng::Label* label = cooldownText.get()) {
        char clock[16];
        // The limits keep each part to two digits, so the text fits the buffer: 29 and 5 give
        // "29:05".
        std::snprintf(clock, sizeof clock, "%02d:%02d", std::clamp(minutes, 0, 99), std::clamp(seconds, 0, 59));
        label->text = std::string("Cooldown time ") + "\n" + " <size=60>" + clock + "</size>";
    }
}

void OutfitsMenu::EndCooldown(TabType type) {
    // Another tab's end changes nothing on screen; CheckNeedCooldown picks it up when that tab is
    // opened.
    if (type != tabType) return;
    if (eng::Button* button = watchVideoButton.get()) button->interactable = true;
    SetActive(cooldownContent, false);
    SetActive(adRewardContent, true);
}

}  // namespace game
