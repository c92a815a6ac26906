#pragma once
// The wallet: shows the cash and diamond balances in a scene's header, adds and spends them, and
// animates every change (the shown number counts towards the new balance while a small label with
// the amount slides away). The stored balance is the truth: a change is written in full the moment
// it starts; the shown value only catches up. Reward screens add particle bursts and a skip button.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Label;
class ParticleSystem;
}  // namespace eng

namespace game {

class CurrencyManager : public eng::Component {
public:
    static constexpr float kCashChangeSeconds = 1.0f;       // a cash count lasts 1 s
    static constexpr float kDiamondChangeSeconds = 0.25f;   // a diamond count lasts 0.25 s
    static constexpr float kDiamondSettleSeconds = 0.5f;    // then the diamond flag waits 0.5 s
    static constexpr float kAfterBurstSeconds = 1.0f;       // the cash flag comes 1 s after the burst
    static constexpr float kAdditionEndY = 3.2f;            // where a change label ends, in its parent
    static constexpr int32_t kMarketingCurrency = 90000;    // balances forced in marketing mode
    static constexpr int32_t kMarketingDiamonds = 10000;

    // ---- Scene configuration ----
    eng::Ref<eng::Label> currencyText, diamondsText;                  // the shown balances
    eng::Ref<eng::Label> currencyAdditionText, diamondsAdditionText;  // floating change labels
    int32_t initialCurrency = 500;  // starting cash of a new profile
    int32_t initialDiamonds = 10;   // starting diamonds of a new profile
    eng::Ref<eng::GameObject> animationSkipButton;              // skip button of reward animations, or none
    eng::Ref<eng::ParticleSystem> splashCash, splashDiamonds;   // bursts on a collection, or none

    // ---- State ----
    int32_t currentCurrency = 0;  // shown cash
    int32_t currentDiamonds = 0;  // shown diamonds
    bool cashRewardAnimCompleted = false;     // the cash burst ended (the screens that wait clear it)
    bool diamondRewardAnimCompleted = false;  // the diamond count ended; never reset
    bool skipAnimation = false;               // the player pressed the skip button

    void Start() override;
    void OnEnable() override;
    // Only the durability test's switch: with PG_KILL_AT_FRAME=N in the environment the process
    // kills itself (SIGKILL) at frame N, so a test can stop it at a chosen point of a collection.
    void Update() override;

    // Adds cash: stores it, announces CashCollected (the audio manager plays claimCash, analytics
    // logs "CashCollected"), starts the cash change animation.
    void IncreaseCurrencyValue(int32_t increase);
    // Adds diamonds, the same way (DiamondsCollected: claimDiamonds, "DiamondsCollected").
    void IncreaseDiamondsValue(int32_t increase);
    // Spends cash; false (nothing deducted, the not-enough popup opened) when the balance is short.
    bool DecreaseCurrencyValue(int32_t difference);
    // Spends diamonds, the same way.
    bool DecreaseDiamondsValue(int32_t difference);
    // Plays the cash burst (and the diamond one); cashRewardAnimCompleted comes after the cash
    // burst's duration plus 1 s.
    void SplashCurrency(bool includeDiamonds);
    // True once the cash burst ended or the player skipped.
    bool CashRewardAnimCompleted() const { return cashRewardAnimCompleted || skipAnimation; }
    // Clears skipAnimation and shows the skip button.
    void EnableSkipper();
    // Hides the skip button.
    void DisableSkipper();
    // The skip button: closes the current menu at once, offers the rate-us prompt, hides the button.
    void SkipAnimation();
    // Write the shown balances into their labels.
    void UpdateCurrencyOnUI();
    void UpdateDiamondsOnUI();
    // A debug button: adds 9999999 cash (value is ignored).
    void TestButton(int value);

private:
    struct Stored {
        int32_t from = 0, to = 0;
    };
    void EnsureStoredBalances() const;
    // Writes balance + value (held between 0 and the 32-bit limit) at once and logs before and
    // after the write; returns the balances before and after.
    Stored Store(bool cash, int32_t value) const;
    // Store the change, then show it: counted when the wallet is shown, at once when it is not.
    void ChangeCash(int32_t value);
    void ChangeDiamonds(int32_t value);
    eng::Routine CashChange(int32_t from, int32_t to, int32_t value);
    eng::Routine DiamondChange(int32_t from, int32_t to, int32_t value);
    bool started_ = false;
    eng::Routine BurstWait(float seconds);
};

}  // namespace game
