#pragma once
// Character selection and naming: pick the base character of the main-menu character and type a
// display name (letters only, at most 8, the first one capitalised as it is typed). The first
// launch opens it by itself with a confirm button, asks once for the personalised-ads choice, and
// closing it completes the first launch; later it shows the name-edit button instead.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/menus/BaseMenu.h"

namespace eng {
class GameObject;
class InputField;
class Transform;
class UiImage;
}  // namespace eng

namespace game {

class CharacterHandler;

// One entry of the character list (scene data): its name is the base character's name.
struct CharacterDatabase {
    std::string name;
    int price = 0;  // not used
    eng::Ref<eng::GameObject> outline;
    eng::Ref<eng::UiImage> iconPlace;
};

class CharacterSelectionMenu : public BaseMenu {
public:
    static constexpr int kNameLimit = 8;
    static constexpr float kConsentDelay = 0.3f;
    static constexpr const char* kDefaultName = "Me";

    std::vector<CharacterDatabase> charactersMeta;  // by character index
    eng::Ref<eng::GameObject> confirmButton, editNameButton;
    eng::Ref<eng::Transform> charactersPanel;
    eng::Ref<eng::InputField> nameTextInput;
    eng::Ref<CharacterHandler> mainMenuCharacter;
    float yOffset = 120.0f;
    int currentCharacter = 0;
    float startingY = 0.0f;
    bool isInitialized = false;
    bool hasCalledPersonalisedAds = false;
    std::string correctName;

    CharacterSelectionMenu() { type = MenuType::CharacterSelection; }

    int CurrentCharacter() const { return currentCharacter; }
    void ChooseCharacter(int characterNumber);
    void ConfirmCharacter();
    void EnableNameEdit();
    void ChangePlayerName();
    void OnNameValueChanged();
    void OnNameEditEnd();
    void CheckFirstTime();

    // The name filter: the accepted name after the field's text became `text`, `previous` being
    // the last accepted one.
    static std::string FilterName(const std::string& text, const std::string& previous);

    void Awake() override;
    void Start() override;
    void Enable() override;
    void Disable() override;
    void Update() override { MyUpdate(); }

private:
    void ShowOutline(int index, bool on);
    bool FirstLaunch() const;
};

// A character's button: selects its character on its menu.
class CharacterSelector : public eng::Component {
public:
    eng::Ref<CharacterSelectionMenu> characterMenu;
    eng::Ref<eng::GameObject> outline;
    void SelectCharacter(int characterIndex);
    eng::GameObject* Outline() const { return outline.get(); }
};

}  // namespace game
