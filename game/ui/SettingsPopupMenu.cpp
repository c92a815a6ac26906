/*
 * Runs the two toggles and the link buttons of the settings popup. Start loads both states from
 * the store and sets the fills without animation. A tap flips the state, writes it to the store,
 * passes it to the audio manager or the haptic flag, and restarts the fill run that Update
 * advances each frame. Progress holds where the fill is, diff how much of the run has passed.
 */
#include "game/ui/SettingsPopupMenu.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/UiImage.h"
#include "game/profile/SavingManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/menus/MenuHost.h"

namespace game {
namespace {

void PlayTap() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(ClipType::genericTap);
}

void Log(const char* event) {
    if (AnalyticsManager* analytics = AnalyticsManager::instance.get()) analytics->LogCustomEvent(event);
}

void SetFill(eng::UiImage* image, float fill) {
    // Progress runs past 0 or 1 on an animation's last step, so the drawn value is clamped.
    if (image) image->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

// Starts a toggle's fill animation: the direction turns, the progress snaps to its end.
void StartAnimation(float& progress, float& diff, float& direction) {
    // A tap at progress 0.4 on the way up turns the direction to -1 and jumps progress to 1, so
    // the full run down still ends at 0.
    diff = 0.0f;
    direction = -direction;
    progress = progress > 0.0f ? 1.0f : 0.0f;
}

}  // namespace

void SettingsPopupMenu::ApplyStoredVibration() {
    eng::Device::SetHapticsEnabled(SavingManager::CanVibrate() != 1);
}

void SettingsPopupMenu::Start() {
    if (AudioManager* audio = AudioManager::instance.get()) isMute = audio->IsMute();
    // Only a stored 1 means off; a missing key is written as 0, sound on.
    if (SavingManager::HasMute()) {
        isMute = SavingManager::Mute() == 1;
    } else {
        isMute = false;
        SavingManager::Mute(0);
    }
    if (eng::Prefs::HasKey(SavingManager::Key::CanVibrate)) {
        canVibrate = SavingManager::CanVibrate() == 1;
    } else {
        canVibrate = false;
        SavingManager::CanVibrate(0);
    }
    SetFill(noSound.get(), isMute ? 1.0f : 0.0f);
    SetFill(noVibration.get(), canVibrate ? 1.0f : 0.0f);
    muteProgress = isMute ? 1.0f : 0.0f;
    muteDirection = isMute ? 1.0f : -1.0f;
    vibrateProgress = canVibrate ? 1.0f : 0.0f;
    vibrationDirection = canVibrate ? 1.0f : -1.0f;
    // At exactly 1, Animate still takes one step, which moves progress outward past its end and
    // changes nothing drawn.
    muteDiff = vibrateDiff = 1.0f;
}

void SettingsPopupMenu::Animate(float& progress, float& diff, float direction, float duration,
                                eng::UiImage* image) {
    if (diff > 1.0f) return;
    // A frame of 0.1 s over 0.25 s adds 0.4, so diff passes 1 on the third step; the floor avoids
    // dividing by zero.
    const float step = eng::Time::deltaTime / std::max(1e-4f, duration);
    progress += step * direction;
    diff += step;
    SetFill(image, progress);
}

void SettingsPopupMenu::Update() {
    MyUpdate();
    Animate(muteProgress, muteDiff, muteDirection, transitionTime, noSound.get());
    Animate(vibrateProgress, vibrateDiff, vibrationDirection, transitionTime, noVibration.get());
}

void SettingsPopupMenu::Mute() {
    isMute = !isMute;
    PlayTap();  // heard only when the sound was on: the audio manager is muted below
    StartAnimation(muteProgress, muteDiff, muteDirection);
    // The store and the audio manager are set to the toggle's state (not flipped on their own),
    // so the three can never drift apart.
    SavingManager::Mute(isMute ? 1 : 0);
    // MuteAudio takes no target state, so it is called only when the manager differs.
    if (AudioManager* audio = AudioManager::instance.get())
        if (audio->IsMute() != isMute) audio->MuteAudio();
    Log("SoundToggled");
}

void SettingsPopupMenu::Vibrate() {
    canVibrate = !canVibrate;
    PlayTap();
    SavingManager::CanVibrate(canVibrate ? 1 : 0);
    StartAnimation(vibrateProgress, vibrateDiff, vibrationDirection);
    eng::Device::SetHapticsEnabled(!canVibrate);
    Log("VibrationToggled");
}

void SettingsPopupMenu::TermsAndServices() {
    eng::Device::OpenURL(termsUrl);
    PlayTap();
    Log("TOSClicked");
}

void SettingsPopupMenu::PrivacyPolicy() {
    eng::Device::OpenURL(privacyPolicyUrl);
    PlayTap();
    Log("PrivacyPolicyButtonClicked");
}

void SettingsPopupMenu::AdPolicy() {
    PlayTap();
    if (MenuHost* menus = MenuHost::Current()) menus->AddNewMenu(MenuType::PersonalisedAds);
}

void SettingsPopupMenu::Privacy() {
    PlayTap();
    Log("PrivacyButtonClicked");
}

}  // namespace game
