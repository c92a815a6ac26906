#pragma once
// The weekly reward: the player's place in last week's tier and a fixed 3000 cash, collected into
// the main menu's wallet with its burst (the wallet's skip button closes the screen early).
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/menus/BaseMenu.h"

namespace eng {
class GameObject;
class Label;
class Transform;
}  // namespace eng

namespace game {

class CurrencyManager;

class LeaderboardWeeklyRewardMenu : public BaseMenu {
public:
    static constexpr int kCashReward = 3000;
    static constexpr float kCollectSeconds = 2.0f;
    static constexpr float kRaysDegreesPerFrame = -0.15f;

    eng::Ref<eng::Label> cashRewardText, rankText;
    eng::Ref<eng::GameObject> cashIcon;
    eng::Ref<eng::Transform> godRays;
    float storedTime = 0.0f;
    eng::Ref<CurrencyManager> currencyManager;  // none: the menu manager's wallet

    LeaderboardWeeklyRewardMenu() { type = MenuType::WeeklyLeaderboardReset; }

    void Enable() override;
    void Update() override;
    // The collect button and the back key. A second press while a collection runs is ignored,
    // so the reward is paid once.
    void AwesomeButton();
    bool CheckConditions(float timeCheckValue) const;
    bool IsCollecting() const { return collecting_; }

private:
    eng::Routine Collect();
    CurrencyManager* Wallet() const;
    bool collecting_ = false;
};

}  // namespace game
