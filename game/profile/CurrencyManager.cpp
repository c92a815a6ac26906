#include "game/profile/CurrencyManager.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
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
#include "game/profile/StoredValue.h"
#include "game/profile/WalletEvents.h"
#include "game/ui/menus/MenuHost.h"

namespace game {

namespace {

void Announce(WalletChange change, int32_t amount) { WalletEvents::changed.Invoke(change, amount); }

// The frame at which the durability test has the game kill itself (PG_KILL_AT_FRAME), or -1.
long KillFrame() {
    static const long frame = [] {
        const char* text = std::getenv("PG_KILL_AT_FRAME");
        if (!text || !*text) return -1L;
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        return end && *end == '\0' && value >= 0 ? value : -1L;
    }();
    return frame;
}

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

void CurrencyManager::Update() {
    const long frame = KillFrame();
    if (frame >= 0 && eng::Time::frameCount >= frame) {
        eng::Log::Info("Wallet: killed at frame {} (PG_KILL_AT_FRAME)", eng::Time::frameCount);
        std::raise(SIGKILL);
    }
}

// Shown again after being hidden: a count cut short by the hiding would leave a stale number.
void CurrencyManager::OnEnable() {
    if (!started_) return;
    currentCurrency = SavingManager::Currency();
    currentDiamonds = SavingManager::Diamonds();
    UpdateCurrencyOnUI();
    UpdateDiamondsOnUI();
}

void CurrencyManager::Start() {
    started_ = true;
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
    ChangeCash(increase);
}

void CurrencyManager::IncreaseDiamondsValue(int32_t increase) {
    Announce(WalletChange::DiamondsCollected, increase);
    ChangeDiamonds(increase);
}

// A wallet can be paid before its Start ran (its object still inactive): the profile's starting
// balances come first, as Start would have written them, so the payment adds to them.
void CurrencyManager::EnsureStoredBalances() const {
    if (SavingManager::HasSavedCurrency()) return;
    SavingManager::Currency(initialCurrency);
    SavingManager::Diamonds(initialDiamonds);
}

CurrencyManager::Stored CurrencyManager::Store(bool cash, int32_t value) const {
    EnsureStoredBalances();
    const char* what = cash ? "cash" : "diamonds";
    const int32_t from = cash ? SavingManager::Currency() : SavingManager::Diamonds();
    const int32_t to = std::max(StoredValue::SaturatingAdd(from, value), 0);
    eng::Log::Info("Wallet: storing {} {} onto {} at frame {}", value, what, from, eng::Time::frameCount);
    if (cash) SavingManager::Currency(to);
    else SavingManager::Diamonds(to);
    eng::Log::Info("Wallet: stored {} {} at frame {}", to, what, eng::Time::frameCount);
    return Stored{from, to};
}

void CurrencyManager::ChangeCash(int32_t value) {
    const Stored change = Store(true, value);
    if (gameObject().activeInHierarchy()) {
        StartCoroutine(CashChange(change.from, change.to, value));
        return;
    }
    // Nothing shows the count: the balance simply is the stored one when the header shows again.
    currentCurrency = change.to;
    UpdateCurrencyOnUI();
}

void CurrencyManager::ChangeDiamonds(int32_t value) {
    const Stored change = Store(false, value);
    if (gameObject().activeInHierarchy()) {
        StartCoroutine(DiamondChange(change.from, change.to, value));
        return;
    }
    currentDiamonds = change.to;
    UpdateDiamondsOnUI();
    diamondRewardAnimCompleted = true;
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
    ChangeCash(-difference);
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
    ChangeDiamonds(-difference);
    return true;
}

// The count only shows a change already stored (Store), from the balance before it to the one after.
eng::Routine CurrencyManager::CashChange(int32_t from, int32_t to, int32_t value) {
    currentCurrency = from;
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

eng::Routine CurrencyManager::DiamondChange(int32_t from, int32_t to, int32_t value) {
    currentDiamonds = from;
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
    // A wallet that is not shown has no burst to wait for: the screens waiting on it go on at once.
    if (!gameObject().activeInHierarchy()) {
        cashRewardAnimCompleted = true;
        return;
    }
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
