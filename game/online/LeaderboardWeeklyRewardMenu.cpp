/*
 * Shows the rank and pays a fixed cash reward once per opening. A press or the back key goes
 * through AwesomeButton to Collect, which credits the wallet first and then waits on
 * CheckConditions until the time is up or the wallet's skip is set. Enable clears collecting_,
 * which is what allows the next collection.
 */
#include "game/online/LeaderboardWeeklyRewardMenu.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "game/profile/CurrencyManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/LeaderboardLink.h"
#include "game/ui/menus/MenuHost.h"

namespace game {

CurrencyManager* LeaderboardWeeklyRewardMenu::Wallet() const {
    // The wallet assigned to this screen wins over the menu host's. With neither the result is
    // null, and Collect then pays nothing but still waits and closes.
    if (CurrencyManager* wallet = currencyManager.get()) return wallet;
    if (MenuHost* menus = MenuHost::Current()) return menus->GetCurrencyManager();
    return nullptr;
}

void LeaderboardWeeklyRewardMenu::Enable() {
    BaseMenu::Enable();
    collecting_ = false;
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(ClipType::levelUp);
    if (eng::GameObject* icon = cashIcon.get()) icon->SetActive(true);
    if (eng::Label* label = rankText.get()) label->text = std::to_string(LeaderboardRewardMeta::rankThisWeek);
    if (eng::Label* label = cashRewardText.get()) label->text = std::to_string(kCashReward);
    eng::Log::Info("Weekly reward: place {} of last week's tier", LeaderboardRewardMeta::rankThisWeek);
}

void LeaderboardWeeklyRewardMenu::Update() {
    MyUpdate();
    if (eng::Transform* rays = godRays.get())
        rays->SetLocalRotation(rays->localRotation() *
                               glm::angleAxis(glm::radians(kRaysDegreesPerFrame), glm::vec3(0.0f, 0.0f, 1.0f)));
    if (eng::Input::backKeyDown()) AwesomeButton();
}

bool LeaderboardWeeklyRewardMenu::CheckConditions(float timeCheckValue) const {
    const CurrencyManager* wallet = Wallet();
    // With storedTime 10 and a check value of 2 this holds through time 12, or until skipAnimation
    // is set; without a wallet only the time counts.
    return eng::Time::time <= storedTime + timeCheckValue && !(wallet && wallet->skipAnimation);
}

void LeaderboardWeeklyRewardMenu::AwesomeButton() {
    if (collecting_) return;
    collecting_ = true;
    StartCoroutine(Collect(), "Collect");
}

eng::Routine LeaderboardWeeklyRewardMenu::Collect() {
    storedTime = eng::Time::time;
    eng::Ref<CurrencyManager> wallet = Wallet();
    if (CurrencyManager* w = wallet.get()) {
        w->EnableSkipper();
        w->IncreaseCurrencyValue(kCashReward);
        w->SplashCurrency(false);
    }
    eng::Log::Info("Weekly reward: {} cash collected", kCashReward);
    auto waiting = [this] { return CheckConditions(kCollectSeconds); };
    co_await eng::WaitWhile(waiting);
    // Fetched from the Ref again because the wallet may have gone during the frames spent waiting.
    CurrencyManager* w = wallet.get();
    if (w && w->skipAnimation) co_return;  // the skip already closed the screen
    if (MenuHost* menus = MenuHost::Current()) menus->HideCurrentMenu();
    if (w) w->DisableSkipper();
}

}  // namespace game
