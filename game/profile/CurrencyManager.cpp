#include "game/profile/CurrencyManager.h"

#include <algorithm>
#include <string>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "game/profile/CurrencyMeta.h"
#include "game/profile/SavingManager.h"
#include "game/profile/WalletEvents.h"
#include "game/ui/menus/MenuHost.h"

namespace game {

namespace {

void Announce(WalletChange change, int32_t amount) { WalletEvents::changed.Invoke(change, amount); }

// "+250" for a gain (and for 0), "-150" for a spend.
std::string ChangeText(int32_t value) { return value >= 0 ? "+" + std::to_string(value) : std::to_string(value); }

// Moves a change label from where it is now towards (0, 3.2) in its parent, keeping its depth.
struct ChangeLabel {
    eng::Ref<eng::Label> label;
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};

    explicit ChangeLabel(eng::Label* l) : label(l) {
        if (!l) return;
        start = l->transform().localPosition();
        end = glm::vec3(0.0f, CurrencyManager::kAdditionEndY, start.z);
    }
    void Show(const std::string& text) const {
        if (eng::Label* l = label.get()) l->text = text;
    }
    // The label fades as it travels, so it melts into the balance it flies to.
    void At(float p) const {
        eng::Label* l = label.get();
        if (!l) return;
        const float t = std::clamp(p, 0.0f, 1.0f);
        l->transform().SetLocalPosition(glm::mix(start, end, t));
        l->color.a = 1.0f - t;
    }
};

}  // namespace

void CurrencyManager::Start() {
    if (WalletEvents::isMarketing && WalletEvents::isMarketing()) {
        SavingManager::Currency(kMarketingCurrency);
        SavingManager::Diamonds(kMarketingDiamonds);
    }
    if (SavingManager::HasSavedCurrency()) {
        currentCurrency = SavingManager::Currency();
        currentDiamonds = SavingManager::Diamonds();
    } else {
        currentCurrency = initialCurrency;
        currentDiamonds = initialDiamonds;
        SavingManager::Currency(currentCurrency);
        SavingManager::Diamonds(currentDiamonds);
    }
    UpdateCurrencyOnUI();
    UpdateDiamondsOnUI();
    skipAnimation = false;
}

void CurrencyManager::IncreaseCurrencyValue(int32_t increase) {
    Announce(WalletChange::CashCollected, increase);
    StartCoroutine(CashChange(increase));
}

void CurrencyManager::IncreaseDiamondsValue(int32_t increase) {
    Announce(WalletChange::DiamondsCollected, increase);
    StartCoroutine(DiamondChange(increase));
}

// The test takes the lower of the shown and the stored balance: they agree except while a change
// counts, and the shown one lags behind a running spend, so testing it alone would let a second
// spend during the count take the stored balance below zero.
bool CurrencyManager::DecreaseCurrencyValue(int32_t difference) {
    Announce(WalletChange::CashSpendAsked, difference);
    if (std::min(currentCurrency, SavingManager::Currency()) < difference) {
        CurrencyMeta::isCash = true;
        if (MenuHost* menus = MenuHost::Current()) menus->AddNewMenu(MenuType::NotEnoughCurrency);
        return false;
    }
    Announce(WalletChange::CashSpent, difference);
    StartCoroutine(CashChange(-difference));
    return true;
}

bool CurrencyManager::DecreaseDiamondsValue(int32_t difference) {
    Announce(WalletChange::DiamondsSpendAsked, difference);
    if (std::min(currentDiamonds, SavingManager::Diamonds()) < difference) {
        CurrencyMeta::isCash = false;
        if (MenuHost* menus = MenuHost::Current()) menus->AddNewMenu(MenuType::NotEnoughCurrency);
        return false;
    }
    Announce(WalletChange::DiamondsSpent, difference);
    StartCoroutine(DiamondChange(-difference));
    return true;
}

eng::Routine CurrencyManager::CashChange(int32_t value) {
    const int32_t from = SavingManager::Currency();
    const int32_t to = from + value;
    currentCurrency = from;
    SavingManager::Currency(to);
    ChangeLabel label(currencyAdditionText.get());
    label.Show(ChangeText(value));
    float p = 0.0f;
    while (p < 1.0f) {
        p += eng::Time::deltaTime / kCashChangeSeconds;
        label.At(p);
        currentCurrency = static_cast<int32_t>(glm::mix(static_cast<double>(from), static_cast<double>(to),
                                                        static_cast<double>(std::clamp(p, 0.0f, 1.0f))));
        UpdateCurrencyOnUI();
        if (p >= 1.0f) break;
        co_await eng::NextFrame();
    }
    label.At(1.0f);
    currentCurrency = SavingManager::Currency();
    UpdateCurrencyOnUI();
}

eng::Routine CurrencyManager::DiamondChange(int32_t value) {
    const int32_t from = SavingManager::Diamonds();
    const int32_t to = from + value;
    currentDiamonds = from;
    SavingManager::Diamonds(to);
    ChangeLabel label(diamondsAdditionText.get());
    label.Show(ChangeText(value));
    float p = 0.0f;
    while (p < 1.0f) {
        p += eng::Time::deltaTime / kDiamondChangeSeconds;
        label.At(p);
        currentDiamonds = static_cast<int32_t>(glm::mix(static_cast<double>(from), static_cast<double>(to),
                                                        static_cast<double>(std::clamp(p, 0.0f, 1.0f))));
        UpdateDiamondsOnUI();
        if (p >= 1.0f) break;
        co_await eng::NextFrame();
    }
    label.At(1.0f);
    currentDiamonds = SavingManager::Diamonds();
    UpdateDiamondsOnUI();
    co_await eng::WaitForSeconds(kDiamondSettleSeconds);
    diamondRewardAnimCompleted = true;
}

void CurrencyManager::SplashCurrency(bool includeDiamonds) {
    float burst = 0.0f;
    if (eng::ParticleSystem* cash = splashCash.get()) {
        cash->Play();
        burst = cash->duration;
    }
    if (includeDiamonds)
        if (eng::ParticleSystem* diamonds = splashDiamonds.get()) diamonds->Play();
    StartCoroutine(BurstWait(burst + kAfterBurstSeconds));
}

eng::Routine CurrencyManager::BurstWait(float seconds) {
    co_await eng::WaitForSeconds(seconds);
    cashRewardAnimCompleted = true;
}

void CurrencyManager::EnableSkipper() {
    skipAnimation = false;
    if (eng::GameObject* button = animationSkipButton.get()) button->SetActive(true);
}

void CurrencyManager::DisableSkipper() {
    if (eng::GameObject* button = animationSkipButton.get()) button->SetActive(false);
}

void CurrencyManager::SkipAnimation() {
    skipAnimation = true;
    if (MenuHost* menus = MenuHost::Current()) {
        menus->DisableCurrentMenu();
        menus->CallRateusPopup();
    }
    DisableSkipper();
}

void CurrencyManager::UpdateCurrencyOnUI() {
    if (eng::Label* label = currencyText.get()) label->text = std::to_string(currentCurrency);
}

void CurrencyManager::UpdateDiamondsOnUI() {
    if (eng::Label* label = diamondsText.get()) label->text = std::to_string(currentDiamonds);
}

void CurrencyManager::TestButton(int value) {
    (void)value;
    IncreaseCurrencyValue(9999999);
}

}  // namespace game
