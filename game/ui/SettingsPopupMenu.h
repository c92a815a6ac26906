#pragma once
// The settings popup of the main menu: the sound and vibration toggles, whose "off" state is drawn
// by an image's fill that runs over transitionTime seconds, and the links to the terms of service,
// the privacy policy and the ad choices (the personalised-ads prompt).
//
// The vibration toggle and the haptic flag follow one rule: the stored "CanVibrate" decides.
// "CanVibrate" = 1 is the toggle's off state (drawn by the fill) and switches the haptic flag off;
// absent or 0 leaves it on. The menu manager applies the stored value when the main-menu scene
// wakes (ApplyStoredVibration), which every run passes before any mini-game, and the toggle sets
// the flag with each tap, so the flag, the store and the drawn toggle never disagree.
#include <string>

#include "engine/core/Object.h"
#include "game/ui/menus/BaseMenu.h"

namespace eng {
class UiImage;
}

namespace game {

class SettingsPopupMenu : public BaseMenu {
public:
    // ---- Scene configuration ----
    eng::Ref<eng::UiImage> noSound;      // fill 0..1 draws the sound toggle's off state
    eng::Ref<eng::UiImage> noVibration;  // fill 0..1 draws the vibration toggle's off state
    float transitionTime = 0.25f;        // seconds of a toggle's fill animation
    std::string termsUrl;                // the publisher's terms-of-service page
    std::string privacyPolicyUrl;        // the publisher's privacy-policy page

    // ---- State (read from the store when the popup first starts) ----
    bool isMute = false;
    bool canVibrate = false;  // true: vibration switched off (drawn with the fill)
    float muteDirection = -1.0f, vibrationDirection = -1.0f;
    float muteProgress = 0.0f, vibrateProgress = 0.0f;
    float muteDiff = 1.0f,
          vibrateDiff = 1.0f;  // elapsed animation in units of transitionTime; runs while <= 1

    SettingsPopupMenu() {
        type = MenuType::SettingsScreen;
        isPopup = true;
    }

    // ---- Buttons ----
    void Mute();
    void Vibrate();
    void TermsAndServices();
    void PrivacyPolicy();
    void AdPolicy();
    void Privacy();

    // The haptic flag from the stored "CanVibrate" (see above); writes nothing.
    static void ApplyStoredVibration();

    void Start() override;
    void Update() override;

private:
    static void Animate(float& progress, float& diff, float direction, float duration, eng::UiImage* image);
};

}  // namespace game
