/*
 * Shows the rank and the reward held in LevelUpMeta, then pays that reward once per showing. The
 * button or the back key starts Collect, which pays first and then waits for the time limit or a
 * skip before the screen closes. LevelUpMeta's amounts are read again at payment, so they must not
 * change while the screen is open.
 */
#include "game/profile/LevelUpMenu.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "game/profile/CurrencyManager.h"
#include "game/profile/LevelUpMeta.h"
#include "game/profile/SavingManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/menus/MenuHost.h"

namespace game {

CurrencyManager* LevelUpMenu::Wallet() const {
    if (CurrencyManager* wallet = currencyManager.get()) return wallet;
    if (MenuHost* menus = MenuHost::Current()) return menus->GetCurrencyManager();
    return nullptr;
}

void LevelUpMenu::Enable() {
    BaseMenu::Enable();
    // Collect leaves this flag set when it ends, so only a new showing allows another collection.
    collecting_ = false;
    // Shown: the pending reward is this screen's now, however the screen was opened.
    LevelUpMeta::hasValue = false;
    if (AudioManager* audio = AudioManager::instance.get()) {
        audio->PlayOneShot(ClipType::levelUp);
        audio->PlayVOClip(VoiceOverType::levelUp);
    }
    if (eng::GameObject* icon = cashIcon.get()) icon->SetActive(true);
    if (eng::GameObject* icon = diamondIcon.get()) icon->SetActive(true);
    if (eng::Label* label = rankText.get()) label->text = std::to_string(SavingManager::Rank());
    if (eng::Label* label = cashRewardText.get()) label->text = std::to_string(LevelUpMeta::cashReward);
    if (eng::Label* label = diamondRewardText.get()) label->text = std::to_string(LevelUpMeta::diamondReward);
}

void LevelUpMenu::Disable() { BaseMenu::Disable(); }

void LevelUpMenu::Update() {
    MyUpdate();
    if (eng::Input::backKeyDown()) AwesomeButton();
    // A fixed step per update, not scaled by time: 2400 updates make a full turn.
    if (eng::Transform* rays = godRays.get())
        rays->SetLocalRotation(rays->localRotation() *
                               glm::angleAxis(glm::radians(kRaysDegreesPerFrame), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void LevelUpMenu::AwesomeButton() {
    if (collecting_) return;
    collecting_ = true;
    StartCoroutine(Collect(), "Collect");
}

eng::Routine LevelUpMenu::Collect() {
    storedTime = eng::Time::time;
    eng::Ref<CurrencyManager> wallet = Wallet();
    if (CurrencyManager* w = wallet.get()) {
        // Must come before the wait: it clears skipAnimation, and a value left from an earlier
        // skip would end the wait at once.
        w->EnableSkipper();
        // The wallet stores both amounts in full right here, so a skip cuts short only the
        // display.
        w->IncreaseCurrencyValue(LevelUpMeta::cashReward);
        w->IncreaseDiamondsValue(LevelUpMeta::diamondReward);
        w->SplashCurrency(true);
    }
    auto timeUpOrSkipped = [&] {
        const CurrencyManager* w = wallet.get();
        return eng::Time::time - storedTime >= kCollectSeconds || (w && w->skipAnimation);
    };
    co_await eng::WaitUntil(timeUpOrSkipped);
    // Fetched again because frames have passed since the payment. With no wallet nothing is paid,
    // but the screen still closes after the wait.
    CurrencyManager* w = wallet.get();
    // SkipAnimation has already closed the menu, called the rate-us prompt and hidden the button;
    // going on would do so a second time.
    if (w && w->skipAnimation) co_return;
    if (MenuHost* menus = MenuHost::Current()) {
        menus->CallRateusPopup();
        menus->HideCurrentMenu();
    }
    if (w) w->DisableSkipper();
}

}  // namespace game
