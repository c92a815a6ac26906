#pragma once
// The in-game HUD of a mini-game scene: the objective text, the 3-2-1 count-down, the round timer
// with its last-ten-seconds alarm, the contestants' scores and portraits, the goal/point pop-up,
// the name boards over the characters and the round-over label. It opens the results screen, the
// tournament end screen, the quit confirmation and the "no video ready" pop-up, decides whether an
// interstitial plays between rounds, and pays a collected reward into the wallet. The round
// controller (MiniGameCommonController) drives it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ui/ClipType.h"

namespace eng {
class Animator;
class GameObject;
class Label;
class RectTransform;
class Transform;
}  // namespace eng

namespace game {

class AdNotReadyPopUp;
class ConfirmationPopUP;
class Encourage;
class PortraitMaker;

class CommonUIController : public eng::Component {
public:
    // Seconds the objective label stays up before the count-down digits start.
    static constexpr float kObjectiveSeconds = 2.0f;
    // The text shown when the count-down ends.
    static constexpr const char* kGoText = "GO !!!";
    // Seconds a point pop-up stays up.
    static constexpr float kPointTextSeconds = 1.0f;
    // Seconds the ten-seconds alarm label stays up.
    static constexpr float kAlarmSeconds = 2.0f;
    // Seconds of real time between the end of a round and the results screen.
    static constexpr float kResultScreenDelay = 2.0f;
    // Depths the quit confirmation pushes the play pieces to (Duvero Vev, Dudur ede Zadir).
    static constexpr float kDeadlySeaPopupDepth = 333.06f;
    static constexpr float kPaintPopupDepth = 333.0f;

    // ---- Scene configuration ----
    eng::Ref<eng::Label> startTimer;              // count-down digits and "GO !!!"
    eng::Ref<eng::Label> timer;                   // seconds left in the round
    eng::Ref<eng::Transform> timerGroup;          // holds the timer label; shaken in the last ten seconds
    eng::Ref<eng::GameObject> tutorial;           // hint blinked after the count-down in the first tournaments
    eng::Ref<eng::Label> pointText;               // who scored
    eng::Ref<eng::Label> remainingTimeAlramText;  // shown when ten seconds remain
    eng::Ref<eng::Label> roundOverText;           // "Instant Win!" / "Instant Loss!" or its own text
    eng::Ref<eng::Label> objectiveText;           // the round's objective
    // The tournament end screen (TournamentStatusMenu; a HudScreen) and the round results screen
    // (ResultScreenUI; a RoundResultsScreen), held as components until those menus land.
    eng::Ref<eng::Component> tournamentStatusMenu;
    eng::Ref<ConfirmationPopUP> confirmationPopUP;  // quit confirmation
    eng::Ref<AdNotReadyPopUp> adNotReadyPopUp;      // "no video ready"
    eng::Ref<eng::Component> resultScreenUI;
    // Animated name boards in contestant order; board 0 is the player's (a screen label), the
    // others float over the opponents (world-space labels). Each has a "ScaleDown" trigger.
    std::vector<eng::Ref<eng::Animator>> NameBoards;
    // Score labels: entry 0 the player's, entry i contestant i's. The nearest parent with an
    // image is the part that pulses.
    std::vector<eng::Ref<eng::Label>> scoreTexts_Arr;
    eng::Ref<eng::GameObject> arrowPointer;  // marker over the player, shown when play starts
    eng::Ref<Encourage> encourage;           // optional: a word cheers every rise of the player's score
    // Portrait makers: entry 0 the player's, entry i contestant i's; each shows its contestant's
    // rendered portrait in the contestant's badge.
    std::vector<eng::Ref<PortraitMaker>> gameplayPortraitMakers_Arr;

    // ---- Run-time state ----
    float timeLeft = 0.0f;             // seconds left; roundDuration at play start
    bool alarmTextActive = false;      // the ten-seconds alarm is showing (no point pop-ups)
    bool isGameOverSfxPlayed = false;  // the closing count-down sound was started this round
    bool playedInterstitialAd = false; // the interstitial decision is settled
    int playerPlayedTournaments = 0;   // saved TournamentsPlayed, read when enabled

    // ---- Life cycle ----
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;  // the back key

    // Puts text into the objective label, shows it and hides it 2 s later.
    void ShowObjectiveText(const std::string& text);
    // The count-down: ShowStartTimer(3).
    void StartInitialTimer();
    // Objective wait, then 3-2-1 "GO !!!" (raising OnCounterCompleted once), with the beeps.
    void ShowStartTimer(int seconds);
    // Once per frame of play: shows timeLeft rounded up, counts it down by the frame time, and
    // runs the last-ten-seconds alarm (red digits, shake, alarm label, closing count-down sound).
    void HandleGameplayTimer();
    // Play starts: every name board gets "ScaleDown" and the player's marker shows.
    void DisableNameBoards();
    // Shows a contestant's new score total, pulses its badge and stores it as the round score.
    void ScoreAdded(bool isPlayer, int _score, int ai_Index);
    // The point pop-up (shown only in Rozeri Zirod, never during the alarm or outside play).
    void PointScored(const std::string& text, bool opponentName);
    // Shows the round-over label with its voice-over and sound; hides the point pop-up.
    void ShowRoundOverText();
    // Lays out the results rows now and opens the results screen 2 s (real time) later.
    void HandleResultScreen();
    // Records how the tournament ended and opens the tournament end screen.
    void ShowTournamentScreen(bool userWon);
    void ShowAdsNotReadyPopUp();
    // The HUD's quit button: opens the quit confirmation.
    void QuitToMenuButtonTapped();
    // Fills the portraits: the player's character and the opponents' tournament costumes.
    void SetAvatars();
    // Decides whether an interstitial plays now (never in the first tournament, half the time
    // in tournaments 2 to 4, always later, never when none is loaded).
    void HandleInterstitialAd();
    // True once the interstitial decision is settled (no ad, or the ad ended).
    bool HasFinishedInterstitialAd() const { return playedInterstitialAd; }
    // Pays the reward a screen has just recorded in the tracker (roundCashEarned, and
    // roundDiamondsEarned with diamonds) into the round's wallet: the cash count, the skip button,
    // then the bursts (and the diamond count before them when there are diamonds).
    void CollectionFlow(bool includeDiamonds);
    // Without diamonds: hides the diamond icon, empties its text and centres the cash icon at (-88, -55, 0).
    void CheckDiamondRewardStatus(eng::GameObject* diamondIcon, eng::Transform* cashIcon, eng::Label* diamondRewardText,
                                  int diamondsReward);
    // Blinks obj: toggles every blinkSpeed seconds for duration seconds, then hides it.
    void blink(eng::GameObject* obj, float blinkSpeed, float duration);

    float GetTimer() const { return timeLeft; }
    eng::Component* GetResultScreenUI() const { return resultScreenUI.get(); }
    int GetTournamentsPlayedCount() const { return playerPlayedTournaments; }
    void SetRoundDuration(float seconds) { timeLeft = seconds; }

private:
    eng::Routine NameBoardsRoutine();
    eng::Routine CountdownSound(ClipType clip);
    eng::Routine CountdownDigits(float seconds);
    eng::Routine HideAfter(eng::Ref<eng::GameObject> object, float seconds);
    eng::Routine AlarmRoutine();
    eng::Routine ResultScreenRoutine();
    eng::Routine PulseRoutine(eng::Ref<eng::Transform> badge);
    eng::Routine BlinkRoutine(eng::Ref<eng::GameObject> obj, float blinkSpeed, float duration);
    void OnInterstitialAdCompleted(bool completed);
    static void PopIn(eng::Transform& target);

    eng::Subscription interstitialCompleted_;
    int playerScoreShown_ = 0;  // the player's last shown score (a rise cheers)
};

}  // namespace game
