#pragma once
// The tournament end screen: a gold trophy with "TOURNAMENT WON!" or a silver one with
// "RUNNER UP!" and the player's place; credits a leaderboard score and offers the tournament
// reward (cash, and diamonds for a win) inside the trophy: a rewarded video opens it, the collect
// button pays it, or the player declines. Either way the game then returns to the main menu.
#include <array>
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/HudScreen.h"
#include "game/ui/menus/BaseMenu.h"

namespace eng {
class Button;
class GameObject;
class Label;
class Transform;
class UiImage;
struct UiSprite;
}  // namespace eng

namespace game {

class CurrencyManager;

class TournamentStatusMenu : public BaseMenu, public HudScreen {
public:
    static constexpr const char* firstEverTournamentWin_PP = "FirstTournamentWin";
    static constexpr const char* kWonText = "TOURNAMENT WON!";
    static constexpr const char* kRunnerUpText = "RUNNER UP!";
    static constexpr float kDiamondChance = 0.8f;     // a draw of at least this gives them (after the first win)
    static constexpr float kRaysDegreesPerFrame = -0.15f;

    // Credits a tournament's score to the leaderboard store; set by the store while it lives.
    static inline std::function<void(int)> updateUserScore;
    // Draws the diamond chance (uniform in [0, 1]); tests replace it.
    static inline std::function<float()> drawChance;

    // ---- Scene configuration ----
    eng::Ref<eng::Label> tournamentStatusText;     // "TOURNAMENT WON!" / "RUNNER UP!"
    eng::Ref<eng::Label> runnerUpPosition_TMPro;   // the player's place (lost tournaments only)
    eng::Ref<eng::UiImage> godRays, trophy, lid;
    std::shared_ptr<eng::UiSprite> goldenGodRays, silverGodRays;
    std::array<std::shared_ptr<eng::UiSprite>, 2> goldTrophy, silverTrophy;  // body, lid
    eng::Ref<eng::Label> cashRewardText, diamondRewardText;
    eng::Ref<eng::GameObject> cashIcon, diamondIcon;
    eng::Ref<eng::Button> videoRewardButton, noThanksButton, awsomeButton;
    eng::Ref<eng::GameObject> rewardParent;        // the reward inside the opened trophy

    // ---- State ----
    int cashReward = 0;
    int diamondsReward = 0;
    int firstWin = 0;        // stored "FirstTournamentWin" (0 when absent)
    bool isWinner = false;   // GameResult.hasWonTournament

    void Enable() override;
    void Disable() override;
    void Update() override;

    // The video button: a rewarded video opens the trophy (or the "no video ready" pop-up).
    void LookInside();
    // The decline button: back to the main menu without the reward.
    void NoThanks();
    // The collect button: pays the reward, then back to the main menu once the coins landed.
    void AwsomeButton();
    // The rewarded video ended: a completed one opens the trophy; ignored unless asked for here.
    void AdCompletedCallback(bool completed);

    bool IsTrophyOpen() const { return trophyOpen_; }
    bool HasLeft() const { return leaving_; }

private:
    void Initialize();
    void ManageRewardCalculation();
    void GiveCashOrDiamonds();
    void ShowButton(const eng::Ref<eng::Button>& button, bool on);
    void TrophyTrigger(const char* trigger);
    eng::Routine WaitAndLeave();
    eng::Routine TrophyPop();
    eng::Routine LidOpen();
    CurrencyManager* Wallet() const;
    void Unsubscribe();

    bool trophyOpen_ = false;
    bool waitingForVideo_ = false;
    bool leaving_ = false;
    eng::Subscription adCompleted_;
};

}  // namespace game
