#pragma once
// The level-up screen: the new rank behind turning rays, and the rank's cash and diamond reward,
// collected into the main menu's wallet with its bursts (a skip button closes it early).
#include "engine/core/Object.h"
#include "game/ui/menus/BaseMenu.h"

namespace eng {
class Label;
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class CurrencyManager;

class LevelUpMenu : public BaseMenu {
public:
    static constexpr float kCollectSeconds = 2.0f;     // the collection waits this long (or a skip)
    static constexpr float kRaysDegreesPerFrame = -0.15f;

    eng::Ref<eng::Label> cashRewardText, diamondRewardText, rankText;
    eng::Ref<eng::GameObject> cashIcon, diamondIcon;
    eng::Ref<eng::Transform> godRays;        // turns behind the rank
    float storedTime = 0.0f;                 // game time the collection started
    eng::Ref<CurrencyManager> currencyManager;  // the wallet to pay into; none: the menu manager's

    LevelUpMenu() { type = MenuType::LevelUp; }

    void Enable() override;
    void Disable() override;
    void Update() override;
    // The collect button (and the back key): pays LevelUpMeta's reward, then closes the screen.
    // A second press while a collection runs is ignored.
    void AwesomeButton();
    bool IsCollecting() const { return collecting_; }

private:
    eng::Routine Collect();
    CurrencyManager* Wallet() const;
    bool collecting_ = false;
};

}  // namespace game
