/*
 * Runs one round from the count-down to game over and on to the next scene. Start calls
 * Initialize, which starts the HUD's count-down and sets up the mini-game; OnCounterCompleted then
 * lets the mini-game begin play. BeginGameplayTimer launches the per-frame sequence that adds up
 * timeElapsed, tests for an early end and finally calls GameOver. The phase is shared through
 * state, while scores and standings live in the tournament tracker. HUD, tracker and mini-game may
 * each be absent, so calls to them are guarded.
 */
#include "game/core/MiniGameCommonController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/characters/CharacterHandler.h"
#include "game/core/CommonUIController.h"
#include "game/core/MiniGameController.h"
#include "game/core/SurvivorCount.h"
#include "game/core/TournamentTracker.h"
#include "game/profile/SavingManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/AudioManager.h"

namespace game {

namespace {

// Serves as the parameter name in the round-duration event, so a changed string shows up as a new
// parameter in the analytics.
const char* MiniGameName(MiniGame type) {
    switch (type) {
        case MiniGame::RozeriZirod: return "RozeriZirod";
        case MiniGame::DuveroVev: return "DuveroVev";
        case MiniGame::VurizoDoroz: return "VurizoDoroz";
        case MiniGame::DudurEdeZadir: return "DudurEdeZadir";
    }
    return "RozeriZirod";
}

}  // namespace

const char* MiniGameCommonController::ObjectiveText(MiniGame miniGameType) {
    switch (miniGameType) {
        case MiniGame::RozeriZirod: return _SoccerSmashObjectiveText;
        case MiniGame::DuveroVev: return _DeadlySeaObjectiveText;
        case MiniGame::VurizoDoroz: return _PinataPanicObjectiveText;
        case MiniGame::DudurEdeZadir: return _PaintTheWorldObjectiveText;
    }
    return _SoccerSmashObjectiveText;
}

void MiniGameCommonController::Awake() {
    // The first controller keeps the instance. A later one returns before registering, and
    // OnDestroy clears the instance only for its owner, so the duplicate's end leaves the live one
    // in place.
    if (instance && instance.get() != this) {
        eng::Log::Warning("A second round controller on '{}' gives way to the live one", name());
        return;
    }
    instance = this;
    // The lambda reads instance at call time, so readers get null once the controller is gone
    // instead of a stale pointer.
    RoundContestants::SetLiveSource([] { return static_cast<RoundContestants*>(instance.get()); });
}

void MiniGameCommonController::OnEnable() {
    counterCompleted_ = OnCounterCompleted.Subscribe([this] { OnCounterCompletedCallback(); });

    if (commonUIController) resultScreenUI = commonUIController->resultScreenUI;

    // A tracker is created only when none exists, so a later round of the same tournament carries
    // on with the one it finds. This has to come before SetAICostumes, which needs it.
    if (!TournamentTracker::instance) {
        if (tournamentTrackerTemplate.build)
            eng::Instantiate(tournamentTrackerTemplate);
        else
            eng::Log::Error("Round controller '{}' has no tournament tracker template", name());
    }
    if (TournamentTracker::instance) TournamentTracker::instance->SetAICostumes();

    StartCoroutine(SetAvatarsAfterDelay(), "SetAvatars");
}

void MiniGameCommonController::Start() {
    if (TournamentTracker::instance) TournamentTracker::instance->ResetRoundScores();
    Initialize();
}

void MiniGameCommonController::OnDisable() {
    counterCompleted_.Reset();
}

void MiniGameCommonController::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

eng::Routine MiniGameCommonController::SetAvatarsAfterDelay() {
    co_await eng::WaitForSeconds(0.2f);  // the characters are built by then
    if (commonUIController) commonUIController->SetAvatars();
}

void MiniGameCommonController::Initialize() {
    timeElapsed = 0.0f;
    state = GameplayState::InitialCountDown;
    if (AudioManager::instance) AudioManager::instance->PlayVOClip(VoiceOverType::startRound);
    if (commonUIController) {
        commonUIController->ShowObjectiveText(ObjectiveText(minigameType));
        commonUIController->StartInitialTimer();
    }
    if (miniGame) miniGame->Initialize();
}

void MiniGameCommonController::OnCounterCompletedCallback() {
    if (miniGame) miniGame->StartGamePlay();
}

// Expects state to be GameplayInProgress already; otherwise the sequence skips its loop and ends
// the round at once. The HUD's timeLeft counts down separately for display, while timeElapsed
// decides when the round is over.
void MiniGameCommonController::BeginGameplayTimer() {
    if (commonUIController) {
        commonUIController->DisableNameBoards();
        commonUIController->timeLeft = roundDuration;
    }
    StartCoroutine(GameplayTimerSequence(), _CRGameplayTimerSequence);
}

// Reports whether the round can end early and which score separates a win from a loss. Three games
// ask the tracker about a target score; Duvero Vev ends when fewer than 2 players are left or the
// player's score is down to 0. That branch never sets scoresReached to false, so the caller must
// pass it in as false.
void MiniGameCommonController::TestInstantWin(bool& scoresReached, int& winnerScore) {
    TournamentTracker* tracker = TournamentTracker::instance.get();
    switch (minigameType) {
        case MiniGame::RozeriZirod:
            winnerScore = kRozeriZirodWinningGoals;
            scoresReached = tracker && tracker->ScoreReached(kRozeriZirodWinningGoals);
            break;
        case MiniGame::VurizoDoroz:
            winnerScore = 25;
            scoresReached = tracker && tracker->ScoreReached(25);
            break;
        case MiniGame::DudurEdeZadir:
            winnerScore = 40;
            scoresReached = tracker && tracker->ScoreReached(40);
            break;
        case MiniGame::DuveroVev: {
            winnerScore = 1;
            auto* survivors = dynamic_cast<SurvivorCount*>(miniGame.get());
            if ((survivors && survivors->GetPlayersCount() < 2) || GetPlayerScore() <= 0) scoresReached = true;
            break;
        }
    }
}

eng::Routine MiniGameCommonController::GameplayTimerSequence() {
    bool scoresReached = false;
    int winnerScore = 0;
    if (state == GameplayState::GameplayInProgress) {
        co_await eng::WaitForEndOfFrame();
        for (;;) {
            // Tested first, so a target already reached ends the round in this pass, though the
            // clock and the HUD timer still advance once more.
            TestInstantWin(scoresReached, winnerScore);
            timeElapsed += eng::Time::deltaTime;
            if (commonUIController) commonUIController->HandleGameplayTimer();
            if (timeElapsed <= roundDuration + kRoundEndGrace && !scoresReached &&
                state == GameplayState::GameplayInProgress) {
                co_await eng::WaitForEndOfFrame();
                continue;
            }
            break;
        }
    }

    if (AnalyticsManager::instance) {
        platform::AnalyticsEventData data;
        data.Set(MiniGameName(minigameType), timeElapsed);
        AnalyticsManager::instance->LogCustomEvent(kRoundDurationEvent, data);
    }
    // A round that ran its full time keeps the label's own text. Otherwise the player's score
    // picks the wording: in Vurizo Doroz, 18 points when 25 is reached gives 18 < 25, "Instant
    // Loss!", and 25 gives "Instant Win!". In Duvero Vev the threshold is 1, so a score of 0
    // loses.
    if (scoresReached && timeElapsed < roundDuration && commonUIController && commonUIController->roundOverText)
        commonUIController->roundOverText->text = GetPlayerScore() < winnerScore ? "Instant Loss!" : "Instant Win!";
    state = GameplayState::GameOver;
    GameOver();
}

void MiniGameCommonController::GameOver() {
    StopCoroutine(_CRGameplayTimerSequence);
    // Runs before HandleResultScreen, which lays out the result rows immediately and delays only
    // the opening of the screen.
    if (TournamentTracker::instance) TournamentTracker::instance->ManageTournamentWin();
    if (commonUIController) {
        commonUIController->ShowRoundOverText();
        commonUIController->HandleResultScreen();
    }
}

// The HUD's ScoreAdded also stores the round score, so the direct update is needed only without a
// HUD. The player is index 0 there.
void MiniGameCommonController::DisplayScore(bool isPlayer, int _score, int ai_Index) {
    if (commonUIController)
        commonUIController->ScoreAdded(isPlayer, _score, ai_Index);
    else
        UpdateRoundScore(isPlayer ? 0 : ai_Index, _score);
}

void MiniGameCommonController::PointScored(const std::string& text, bool opponentName) {
    if (commonUIController) commonUIController->PointScored(text, opponentName);
}

void MiniGameCommonController::UpdateRoundScore(int index, int score) {
    if (TournamentTracker::instance) TournamentTracker::instance->UpdateContestantRoundScore(index, score);
}

int MiniGameCommonController::GetContestantsCount() const {
    return (minigameType == MiniGame::DuveroVev || minigameType == MiniGame::DudurEdeZadir) ? 4 : 2;
}

// Keeps the order and length of characters, so an unset reference comes through as null.
std::vector<CharacterHandler*> MiniGameCommonController::GetAICharacters() const {
    std::vector<CharacterHandler*> out;
    out.reserve(characters.size());
    for (const auto& c : characters) out.push_back(c.get());
    return out;
}

bool MiniGameCommonController::IsTournamentFinised() const {
    return TournamentTracker::instance && TournamentTracker::instance->IsTournamentFinished();
}

bool MiniGameCommonController::UserWonTournament() const {
    if (!TournamentTracker::instance) return false;
    auto winner = TournamentTracker::instance->GetTournamentWinner();
    return winner && winner->isUser;
}

int MiniGameCommonController::GetPlayerScore() const { return miniGame ? miniGame->GetPlayerScore() : 0; }

float MiniGameCommonController::GetTimer() const { return commonUIController ? commonUIController->GetTimer() : 0.0f; }

void MiniGameCommonController::ReloadScene(float deactivationTime) {
    StartCoroutine(ReloadAfter(deactivationTime), "ReloadScene");
}

eng::Routine MiniGameCommonController::ReloadAfter(float seconds) {
    co_await eng::WaitForSeconds(seconds);
    // Loads the same scene again without destroying the tracker, unlike the return to the main
    // menu.
    eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().name());
}

void MiniGameCommonController::ShowTournamentScreen(float deactivationTime) {
    StartCoroutine(TournamentScreenAfter(deactivationTime), "ShowTournamentScreen");
}

eng::Routine MiniGameCommonController::TournamentScreenAfter(float seconds) {
    co_await eng::WaitForSeconds(seconds);
    // The winner is asked for after the wait, so the tracker must still exist then; without one
    // the result counts as not won.
    if (commonUIController) commonUIController->ShowTournamentScreen(UserWonTournament());
}

void MiniGameCommonController::ShowMainMenuScreen(float deactivationTime) {
    // Counted at once: a tournament left through the quit confirmation also counts as played.
    const int played = commonUIController ? commonUIController->playerPlayedTournaments : SavingManager::TournamentsPlayed();
    SavingManager::CountTournamentPlayed(played);
    StartCoroutine(MainMenuAfter(deactivationTime), "ShowMainMenuScreen");
}

eng::Routine MiniGameCommonController::MainMenuAfter(float seconds) {
    co_await eng::WaitForSeconds(seconds);
    // Removed before the scene change so that the next tournament's OnEnable builds a fresh
    // tracker instead of continuing this one.
    if (TournamentTracker::instance) TournamentTracker::instance->DestroyInstance();
    eng::SceneManager::LoadScene(std::string(kMainMenuScene));
}

void MiniGameCommonController::HandleInterstitialAd() {
    if (commonUIController) commonUIController->HandleInterstitialAd();
}

void MiniGameCommonController::ShowNoAdAvailable() {
    if (commonUIController) commonUIController->ShowAdsNotReadyPopUp();
}

void MiniGameCommonController::HandleHapticResponse() { eng::Device::HapticPulse(eng::HapticType::Warning); }

void MiniGameCommonController::DisableCurrentSelectedButton(eng::GameObject* tappedButton) {
    if (!tappedButton) return;
    if (auto* button = tappedButton->GetComponent<eng::Button>()) button->interactable = false;
}

}  // namespace game
