#pragma once
// The round controller of a mini-game scene: starts the round (tournament tracker, opponents'
// costumes, objective text, count-down), runs the round timer with its instant-win test, ends the
// round and hands over to the results screen, the next round (a reload of the scene), the
// tournament end screen and the main menu. The HUD (CommonUIController) is its visible side.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "game/core/GameplayState.h"
#include "game/core/MiniGame.h"
#include "game/core/RoundContestants.h"

namespace eng {
class GameObject;
}

namespace game {

class CharacterHandler;
class CommonUIController;
class CurrencyManager;
class MiniGameController;

class MiniGameCommonController : public eng::Component, public RoundContestants {
public:
    // Objective texts shown at the start of a round, by mini-game.
    static constexpr const char* _SoccerSmashObjectiveText = "Instant Win:\nScore 3 Goals!!";
    static constexpr const char* _DeadlySeaObjectiveText = "Instant Win:\nAvoid the Spiky Fish!";
    static constexpr const char* _PinataPanicObjectiveText = "Instant Win:\nGrab 25 Candies!";
    static constexpr const char* _PaintTheWorldObjectiveText = "Instant Win:\nScore 40 points!";
    // Name the round timer routine is started and stopped by.
    static constexpr const char* _CRGameplayTimerSequence = "GameplayTimerSequence";
    // Seconds of grace after roundDuration before a round that ran out ends.
    static constexpr float kRoundEndGrace = 0.2f;
    // Rozeri Zirod: the goals that win a round at once.
    static constexpr int kRozeriZirodWinningGoals = 3;
    // The main-menu scene loaded when a tournament is left.
    static constexpr const char* kMainMenuScene = "MainScene";
    // Name of the analytics event logged at every round end.
    static constexpr const char* kRoundDurationEvent = "MinigameRoundDuration";

    // The controller of the current scene; set when it is created.
    static inline eng::Ref<MiniGameCommonController> instance;
    // Raised by the HUD's count-down at "GO !!!" (once per round).
    static inline eng::Event<> OnCounterCompleted;

    // ---- Scene configuration ----
    MiniGame minigameType = MiniGame::RozeriZirod;    // which mini-game this scene plays
    eng::Ref<MiniGameController> miniGame;            // the scene's mini-game manager
    eng::Ref<CommonUIController> commonUIController;  // the HUD
    eng::Ref<CurrencyManager> currencyManager;        // the wallet view of this scene
    eng::Prefab tournamentTrackerTemplate;            // builds the tracker when none survives
    float roundDuration = 60.0f;                      // seconds of play in a round
    std::vector<eng::Ref<CharacterHandler>> characters;  // AI characters; entry j is contestant j + 1
    eng::Ref<CharacterHandler> player_CharacterHandler;  // the player's character

    // ---- Run-time state ----
    float timeElapsed = 0.0f;                        // seconds of play in this round
    GameplayState state = GameplayState::InitialCountDown;
    eng::Ref<eng::Component> resultScreenUI;         // the HUD's results screen (ResultScreenUI), taken when enabled

    // ---- Life cycle ----
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Round start: state InitialCountDown, voice-over, objective text, count-down, miniGame.Initialize().
    void Initialize();
    // The count-down reached "GO !!!": miniGame.StartGamePlay().
    void OnCounterCompletedCallback();
    // Starts the round timer: name boards away, the HUD's timeLeft = roundDuration, then the
    // routine "GameplayTimerSequence". Called by each manager's StartGamePlay.
    void BeginGameplayTimer();
    // Ends the round: stops the timer, picks the round winner, shows the round-over label and
    // opens the results screen 2 s later.
    void GameOver();

    // A contestant's new score total: the HUD shows it and it becomes that contestant's round
    // score (contestant 0 for the player, else ai_Index, 1..N-1).
    void DisplayScore(bool isPlayer, int _score, int ai_Index);
    // The HUD's point pop-up ("GOAL!"-style text), in the opponents' colour when opponentName.
    void PointScored(const std::string& text, bool opponentName);
    // Sets contestant index's round score on the tracker.
    void UpdateRoundScore(int index, int score);

    // N: 4 in Duvero Vev and Dudur ede Zadir, 2 in Rozeri Zirod and Vurizo Doroz.
    int GetContestantsCount() const override;
    std::vector<CharacterHandler*> GetAICharacters() const override;
    // The tracker's IsTournamentFinished() (false without a tracker).
    bool IsTournamentFinised() const;
    // True when the tournament's winner is the player.
    bool UserWonTournament() const;
    // miniGame.GetPlayerScore() (0 without a manager).
    int GetPlayerScore() const;

    GameplayState GetGameplayState() const { return state; }
    void SetGameState(GameplayState newState) { state = newState; }
    MiniGame GetMiniGameType() const { return minigameType; }
    // The HUD's seconds left in the round.
    float GetTimer() const;
    const std::vector<eng::Ref<CharacterHandler>>& GetCharacterControllers() const { return characters; }
    CharacterHandler* GetPlayerCharacterHandler() const { return player_CharacterHandler.get(); }
    CommonUIController* GetcommonUIControllerObject() const { return commonUIController.get(); }
    CurrencyManager* CurrencyManagerObj() const { return currencyManager.get(); }
    CommonUIController* CommonUIControllerObj() const { return commonUIController.get(); }
    // The objective text of a mini-game.
    static const char* ObjectiveText(MiniGame miniGameType);

    // Next round: after deactivationTime seconds the active scene is loaded again by its name.
    void ReloadScene(float deactivationTime);
    // After deactivationTime seconds the HUD opens the tournament end screen.
    void ShowTournamentScreen(float deactivationTime);
    // Counts the tournament as played at once; after deactivationTime seconds destroys the
    // tracker and loads "MainScene".
    void ShowMainMenuScreen(float deactivationTime);
    // The HUD's interstitial decision.
    void HandleInterstitialAd();
    // The HUD's "no video ready" pop-up.
    void ShowNoAdAvailable();
    // One warning-type haptic pulse (silent while vibration is off).
    void HandleHapticResponse();
    // Disables the button of the given control so that it cannot be tapped twice.
    void DisableCurrentSelectedButton(eng::GameObject* tappedButton);

private:
    eng::Routine GameplayTimerSequence();
    eng::Routine SetAvatarsAfterDelay();
    eng::Routine ReloadAfter(float seconds);
    eng::Routine TournamentScreenAfter(float seconds);
    eng::Routine MainMenuAfter(float seconds);
    // The instant-win test of this frame; winnerScore is the mini-game's instant-win score.
    void TestInstantWin(bool& scoresReached, int& winnerScore);

    eng::Subscription counterCompleted_;
};

}  // namespace game
