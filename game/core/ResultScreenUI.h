#pragma once
// The round results screen: lists the contestants (portrait, level, name, round-win stars),
// announces the round winner and pays the round's cash, plainly or multiplied (2x, or 5x on one
// screen in five) after a rewarded video. Once the coins have landed (and, on the plain path, an
// interstitial may have played) it reloads the scene for the next round or opens the tournament
// end screen. The HUD switches it on and off; a reward path runs once per screen.
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/RoundResultsScreen.h"
#include "game/core/TournamentData.h"
#include "game/ui/menus/BaseMenu.h"

namespace eng {
class Button;
class GameObject;
class Label;
class UiImage;
class VerticalLayoutGroup;
struct UiSprite;
}  // namespace eng

namespace game {

class ButtonAnimationHandler;
class ContestentResultUI;
class CurrencyManager;

class ResultScreenUI : public BaseMenu, public RoundResultsScreen {
public:
    static constexpr float kX5Chance = 0.2f;             // a uniform draw at most this offers 5x
    static constexpr float kRowsDelaySeconds = 0.25f;    // before the winner is announced
    static constexpr float kWinnerPopSeconds = 0.3f;     // the announcement grows 0 -> 1
    static constexpr float kWinnerHoldSeconds = 0.5f;    // then the winner's stars and confetti
    static constexpr const char* kPlayerWinText = "YOU WIN!";
    static constexpr const char* kOpponentWinSuffix = " WINS";

    // ---- Scene configuration ----
    std::vector<eng::Ref<eng::GameObject>> contestants_Arr;     // one row per contestant (ContestentResultUI)
    std::vector<eng::Ref<eng::GameObject>> contestantRows_Arr;  // row groups; group 1 hides for two contestants
    eng::Ref<eng::VerticalLayoutGroup> verticalLayoutGroup;     // stacks the row groups
    int contentSpacing = 345;                                   // spacing with only two contestants
    eng::Ref<eng::Label> collectAmount_TMPro, collectDoubleAmount_TMPro;  // amounts on the two buttons
    eng::Ref<eng::Label> doubleBanner_TMPro;                    // the multiplier banner ("X2" / "X5")
    eng::Ref<eng::UiImage> doubleRewardImage;                   // the banner's picture
    std::shared_ptr<eng::UiSprite> purpleLabel;                 // the banner's picture on a 5x screen
    eng::Ref<eng::GameObject> tapBlocker;                       // blocks taps once a reward is collected
    eng::Ref<eng::Label> winTMPro;                              // the winner announcement
    eng::Ref<eng::Button> collectButton, doubleRewardButton;    // the plain and the video button
    eng::Ref<ButtonAnimationHandler> doubleRewardPulse;         // the video button's pulse
    glm::vec4 blueColor{74 / 255.0f, 218 / 255.0f, 225 / 255.0f, 1.0f};    // "YOU WIN!"
    glm::vec4 yellowColor{255 / 255.0f, 201 / 255.0f, 80 / 255.0f, 1.0f};  // an opponent's win
    // Portrait badge colours by contestant (the HUD's): player purple, orange, teal, pink.
    std::vector<glm::vec4> contestantColors;

    // ---- State ----
    int cashWon = 0;              // the round's base cash
    bool grantX5Reward = false;   // this screen offers 5x instead of 2x

    // RoundResultsScreen: rows for two contestants, opening, the contestants.
    void ManageContestantRows() override;
    void Enable() override;
    void Disable() override;
    void ManageResultContestants(const TournamentData::Contestants& contestants) override;
    void OnDisable() override;

    // The plain button: pays 1x, then the next step after a possible interstitial.
    void CollectRewardBtnCallBack();
    // The video button: shows a rewarded video, or the "no video ready" pop-up.
    void CollectDoubleRewardBtnCallBack();
    // The rewarded video ended: completed pays 2x / 5x, otherwise the plain amount; then the next
    // step without interstitial. Ignored unless this screen asked for the video.
    void Instance_AdCompleted(bool completed);
    // Records and pays multiplier x cashWon into the tracker and the wallet (once per screen).
    void HandleCollectCash(int multiplier, bool doubleReward = false);

    // The multiplier the video pays on this screen (2 or 5).
    int VideoMultiplier() const { return grantX5Reward ? 5 : 2; }
    // True once a reward path started (nothing more can be collected on this screen).
    bool HasCollected() const { return collected_; }
    // True between the video button's tap and the video's end.
    bool IsWaitingForVideo() const { return waitingForVideo_; }

    // Draws the 5x chance (uniform in [0, 1]); tests replace it.
    static inline std::function<float()> drawChance;

private:
    eng::Routine AnnounceWinner(std::vector<std::shared_ptr<ContestantData>> contestants);
    eng::Routine SetWinnerText(ContestentResultUI* winnerRow);
    eng::Routine _WaitForRewardAnimCompletion(bool interstitialAdPlayed);
    void SetButtonsInteractable(bool on);
    CurrencyManager* Wallet() const;
    ContestentResultUI* Row(size_t index) const;
    void Subscribe();
    void Unsubscribe();

    float winnerFontSize_ = 0.0f;  // the announcement's configured size (long names shrink from it)
    bool collected_ = false;
    bool waitingForVideo_ = false;
    eng::Subscription adCompleted_;
};

}  // namespace game
