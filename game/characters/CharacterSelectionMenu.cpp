/*
 * Runs the screen where the player picks a base character and types a name, and saves both. Enable
 * loads the saved state into the widgets and arranges them for a first or a later launch; button
 * and field callbacks then change it, and Disable records that the first launch is over.
 * correctName holds the last accepted text, which typing falls back to when it is refused.
 * currentCharacter tells which outline to switch off before another goes on.
 */
#include "game/characters/CharacterSelectionMenu.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/characters/CharacterHandler.h"
#include "game/profile/SavingManager.h"
#include "game/profile/XpManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/menus/MenuHost.h"

namespace game {
namespace {

// Plain ASCII ranges, independent of locale: the bytes of an accented UTF-8 letter fall outside
// them and are refused.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Empty text is accepted so the field can be cleared. With "Max" as the previous name, "Max1"
// gives back "Max", and a ninth letter is refused the same way.
std::string CharacterSelectionMenu::FilterName(const std::string& text, const std::string& previous) {
    if (text.empty()) return text;
    const char last = text.back();
    // Every character is tested, not only the last: with the caret moved back, a digit typed in
    // the middle would otherwise get through.
    if (!std::all_of(text.begin(), text.end(), IsAsciiLetter) || text.size() > static_cast<size_t>(kNameLimit))
        return previous;
    if (text.size() == 1) return std::string(1, Upper(last));
    std::string accepted = text;
    // A capital at the end lowers everything after the first letter: "MaX" becomes "Max".
    if (last >= 'A' && last <= 'Z')
        for (size_t i = 1; i < accepted.size(); ++i) accepted[i] = Lower(accepted[i]);
    return accepted;
}

// The stored flag reads the other way round: it becomes true once the first launch is finished, in
// Disable.
bool CharacterSelectionMenu::FirstLaunch() const { return !SavingManager::IsFirstLaunch(); }

void CharacterSelectionMenu::Awake() {
    if (eng::InputField* field = nameTextInput.get()) {
        // The listeners hold a Ref and test it, so a field that outlives the menu calls nothing.
        eng::Ref<CharacterSelectionMenu> self(*this);
        field->onValueChanged.AddListener([self](const std::string&) {
            if (self) self->OnNameValueChanged();
        });
        field->onEndEdit.AddListener([self](const std::string&) {
            if (self) self->OnNameEditEnd();
        });
    }
}

void CharacterSelectionMenu::Start() { hasCalledPersonalisedAds = false; }

void CharacterSelectionMenu::Enable() {
    BaseMenu::Enable();
    if (SavingManager::GetLaunchedCount() > 1)
        if (AnalyticsManager* analytics = AnalyticsManager::instance.get()) analytics->LogCustomEvent("CharacterSelectionMenuOpened");
    if (!SavingManager::HasNameSaved()) SavingManager::Name(kDefaultName);
    correctName = SavingManager::Name();
    if (eng::InputField* field = nameTextInput.get()) field->SetTextWithoutNotify(correctName);
    if (CharacterHandler* character = mainMenuCharacter.get()) currentCharacter = character->CurrentCharacter();
    const bool first = FirstLaunch();
    if (eng::GameObject* b = confirmButton.get()) b->SetActive(first);
    if (eng::GameObject* b = editNameButton.get()) b->SetActive(!first);
    if (eng::Transform* panel = charactersPanel.get()) {
        // The resting height is read once, since later openings move the panel. With startingY 40
        // and yOffset 120 it sits at -80; reading it again would send the next opening to -200.
        if (!isInitialized) {
            startingY = panel->localPosition().y;
            isInitialized = true;
        }
        panel->SetLocalPosition({0.0f, first ? startingY : startingY - yOffset, 0.0f});
    }
    for (int i = 0; i < static_cast<int>(charactersMeta.size()); ++i) ShowOutline(i, false);
    ShowOutline(currentCharacter, true);
    // CheckFirstTime reads the launch state again when it runs, so a menu closed within the delay
    // doesn't bring up the consent menu.
    Invoke([this] { CheckFirstTime(); }, kConsentDelay, "CheckFirstTime");
}

void CharacterSelectionMenu::Disable() {
    if (FirstLaunch()) SavingManager::IsFirstLaunch(true);
    BaseMenu::Disable();
}

void CharacterSelectionMenu::CheckFirstTime() {
    const bool first = FirstLaunch();
    eng::Log::Info("launch: {}", first ? "True" : "False");
    eng::Log::Info("P-Ads: {}", hasCalledPersonalisedAds ? "True" : "False");
    // Two guards against asking twice: the member covers repeated openings after a request, and
    // the saved key covers later runs once it exists.
    if (first && !hasCalledPersonalisedAds && !eng::Prefs::HasKey(SavingManager::Key::AdsPersonalizationResponded)) {
        if (MenuHost* menus = MenuHost::Current()) menus->AddNewMenu(MenuType::PersonalisedAds);
        hasCalledPersonalisedAds = true;
    }
}

// Out-of-range indices are ignored, so callers can pass currentCharacter unchecked.
void CharacterSelectionMenu::ShowOutline(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(charactersMeta.size())) return;
    if (eng::GameObject* outline = charactersMeta[index].outline.get()) outline->SetActive(on);
}

void CharacterSelectionMenu::ChooseCharacter(int characterNumber) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(ClipType::iconSelection);
    // Has to come before currentCharacter changes, or the old outline would stay lit.
    ShowOutline(currentCharacter, false);
    currentCharacter = characterNumber;
    eng::Prefs::SetInt(SavingManager::Key::CurrentCharacter, characterNumber);
    ShowOutline(currentCharacter, true);
    if (characterNumber >= 0 && characterNumber < static_cast<int>(charactersMeta.size()))
        if (CharacterHandler* character = mainMenuCharacter.get()) character->ChooseCharacter(charactersMeta[characterNumber].name);
}

void CharacterSelectionMenu::ConfirmCharacter() {
    if (AudioManager* audio = AudioManager::instance.get()) {
        audio->PlayOneShot(ClipType::genericTap);
        audio->PlayVOClip(VoiceOverType::createCharacter);
    }
    // Saved again because a player may confirm without having picked anything.
    eng::Prefs::SetInt(SavingManager::Key::CurrentCharacter, currentCharacter);
    if (MenuHost* menus = MenuHost::Current()) menus->HideCurrentMenu();
}

void CharacterSelectionMenu::EnableNameEdit() {
    ChangePlayerName();
    eng::Log::Info("Not in focus");
    if (eng::InputField* field = nameTextInput.get()) field->ActivateInputField();
}

void CharacterSelectionMenu::ChangePlayerName() {
    if (eng::InputField* field = nameTextInput.get()) field->gameObject().SetActive(true);
}

void CharacterSelectionMenu::OnNameValueChanged() {
    eng::InputField* field = nameTextInput.get();
    if (!field) return;
    correctName = FilterName(field->text(), correctName);
    // Text accepted as typed is left alone, which keeps the caret where the player put it; a
    // rewrite sends it to the end.
    if (field->text() != correctName) {
        field->SetTextWithoutNotify(correctName);
        field->SetCaretPosition(static_cast<int>(correctName.size()));
    }
}

void CharacterSelectionMenu::OnNameEditEnd() {
    eng::InputField* field = nameTextInput.get();
    if (!field) return;
    // An empty name falls back to the default here and not while typing, so the player can clear
    // the field first.
    if (field->text().empty()) field->SetTextWithoutNotify(kDefaultName);
    correctName = field->text();
    SavingManager::Name(field->text());
    if (field->isFocused()) field->DeactivateInputField();
    if (MenuHost* menus = MenuHost::Current())
        if (XpManager* xp = menus->GetXpManager()) xp->UpdateNameOnUI();
}

void CharacterSelector::SelectCharacter(int characterIndex) {
    if (CharacterSelectionMenu* menu = characterMenu.get()) menu->ChooseCharacter(characterIndex);
    if (eng::GameObject* o = outline.get()) o->SetActive(true);
}

}  // namespace game
