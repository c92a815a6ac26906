/*
 * Runs the shared HUD of a round: name boards, count-down, clock, score badges, pop-ups, result
 * screens and the reward display. Effects that last several frames run as coroutines, while the
 * methods that start them return at once. The routines and methods meet in a few flags:
 * alarmTextActive keeps point messages away while the alarm shows, and playedInterstitialAd turns
 * true once the advert is over or will not be shown. The tournament count read in OnEnable later
 * decides both the tutorial hint and the chance of an advert.
 */
#include "game/core/CommonUIController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/characters/CharacterHandler.h"
#include "game/characters/PortraitMaker.h"
#include "game/core/AdNotReadyPopUp.h"
#include "game/core/ConfirmationPopUP.h"
#include "game/core/Encourage.h"
#include "game/core/GameResult.h"
#include "game/core/LeadingScoreSource.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/MiniGameController.h"
#include "game/core/PlayPiecesDepth.h"
#include "game/core/RoundResultsScreen.h"
#include "game/core/TournamentTracker.h"
#include "game/profile/CurrencyManager.h"
#include "game/profile/SavingManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/AudioManager.h"
#include "platform/ads/AdUnit.h"

namespace game {

namespace {

// 8-bit RGBA of the point pop-up: the player's purple and the opponents' red-orange.
constexpr glm::vec4 kPlayerPointColor{138 / 255.0f, 80 / 255.0f, 255 / 255.0f, 1.0f};
constexpr glm::vec4 kOpponentPointColor{255 / 255.0f, 87 / 255.0f, 61 / 255.0f, 1.0f};
constexpr glm::vec4 kTimerWhite{1, 1, 1, 1};
constexpr glm::vec4 kTimerRed{1, 0, 0, 1};

void Show(eng::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

// Tests the whole hierarchy, so an active label under a hidden parent counts as not showing.
bool Showing(const eng::Component* c) { return c && c->gameObject().activeInHierarchy(); }

MiniGameCommonController* Round() { return MiniGameCommonController::instance.get(); }

}  // namespace

void CommonUIController::PopIn(eng::Transform& target) {
    // Flattens x and y only, keeping z, then grows to full size; the OutBack ease overshoots
    // slightly before settling.
    target.SetLocalScale(glm::vec3(0.0f, 0.0f, target.localScale().z));
    eng::Tween::ScaleTo(target, glm::vec3(1.0f), 0.3f).SetEase(eng::Ease::OutBack);
}

void CommonUIController::OnEnable() {
    if (AdsManager::instance)
        interstitialCompleted_ = AdsManager::instance->InterstitialAdCompleted.Subscribe(
            [this](bool completed) { OnInterstitialAdCompleted(completed); });
    if (!NameBoards.empty() && NameBoards[0]) {
        eng::Transform& board = NameBoards[0]->transform();
        board.SetLocalScale(glm::vec3(0.0f, 0.0f, board.localScale().z));
    }
    // Read once here; CountdownDigits and HandleInterstitialAd use this copy rather than asking
    // again.
    playerPlayedTournaments = SavingManager::TournamentsPlayed();
    playedInterstitialAd = false;
    if (arrowPointer) arrowPointer->SetActive(false);
    StartCoroutine(NameBoardsRoutine(), "NameBoards");
}

void CommonUIController::OnDisable() {
    // The callback captures this object, so the subscription must not outlive the enabled period.
    interstitialCompleted_.Reset();
}

eng::Routine CommonUIController::NameBoardsRoutine() {
    while (!TournamentTracker::instance) co_await eng::NextFrame();
    const auto& contestants = TournamentTracker::instance->GetContestantsList();
    // Board i belongs to contestant i; the shorter of the two lists ends the loop, so surplus
    // boards keep their text.
    for (size_t i = 0; i < NameBoards.size() && i < contestants.size(); ++i) {
        if (!NameBoards[i]) continue;
        if (auto* label = NameBoards[i]->GetComponentInChildren<eng::Label>(true)) label->text = contestants[i]->name;
    }
    // The portraits too, so the badges show faces from the round's first frames (the round
    // controller fills them again 0.2 s after enable).
    SetAvatars();
}

// ---- Objective and count-down ----

void CommonUIController::ShowObjectiveText(const std::string& text) {
    if (!objectiveText) return;
    objectiveText->text = text;
    Show(objectiveText.get(), true);
    PopIn(objectiveText->transform());
    // Hiding the text also matters to CountdownDigits, which holds the first digit back until the
    // objective is gone.
    StartCoroutine(HideAfter(eng::Ref<eng::GameObject>(objectiveText->gameObject()), kObjectiveSeconds), "ObjectiveText");
}

// Keeps a Ref and tests it after the wait, because the object may be destroyed in the meantime.
eng::Routine CommonUIController::HideAfter(eng::Ref<eng::GameObject> object, float seconds) {
    co_await eng::WaitForSeconds(seconds);
    if (object) object->SetActive(false);
}

void CommonUIController::StartInitialTimer() { ShowStartTimer(3); }

void CommonUIController::ShowStartTimer(int seconds) {
    // Sound and digits are separate routines with their own clocks: the sound starts its wait now,
    // while the digits first wait for the objective text.
    StartCoroutine(CountdownSound(ClipType::startCountdown), "StartCountdownSound");
    StartCoroutine(CountdownDigits(static_cast<float>(seconds)), "StartCountdownDigits");
}

// Plays the clip three times, roughly 2, 3 and 4 seconds after the start: one second of waiting,
// then a beat whenever the sum passes one second. The sum restarts from zero, so the excess is
// dropped: with frames of 0.3 s a beat comes every 1.2 s.
eng::Routine CommonUIController::CountdownSound(ClipType clip) {
    co_await eng::WaitForSeconds(1.0f);
    float sum = 0.0f;
    for (int played = 0; played < 3;) {
        co_await eng::NextFrame();
        sum += eng::Time::deltaTime;
        if (sum > 1.0f) {
            sum = 0.0f;
            ++played;
            if (AudioManager::instance) AudioManager::instance->PlayOneShot(clip);
        }
    }
}

eng::Routine CommonUIController::CountdownDigits(float seconds) {
    if (objectiveText) {
        co_await eng::WaitWhile([this] { return Showing(objectiveText.get()); });
    } else {
        // With no objective label to watch, waits as long as the text would have stayed up.
        co_await eng::WaitForSeconds(kObjectiveSeconds);
    }

    float counter = seconds;
    int shown = static_cast<int>(std::ceil(seconds));
    if (startTimer) {
        startTimer->text = std::to_string(shown);
        Show(startTimer.get(), true);
        PopIn(startTimer->transform());
    }
    while (counter > 0.0f) {
        // Rounding up keeps each digit for its full second: 3.0 and 2.4 show 3, 2.0 shows 2. The
        // loop ends once the counter reaches zero, so a 0 is not displayed.
        const int digit = static_cast<int>(std::ceil(counter));
        if (startTimer) {
            startTimer->text = std::to_string(digit);
            // Pops only when the digit changes; popping every frame would keep resetting the scale
            // to zero and the digit would stay invisible.
            if (digit != shown) PopIn(startTimer->transform());
        }
        shown = digit;
        counter -= eng::Time::deltaTime;
        co_await eng::NextFrame();
    }

    if (AudioManager::instance) AudioManager::instance->PlayOneShot(ClipType::readyGo);
    if (startTimer) {
        startTimer->text = kGoText;
        // The punch should start from full size, whatever scale the last pop left.
        startTimer->transform().SetLocalScale(glm::vec3(1.0f));
        eng::Tween::PunchScale(startTimer->transform(), glm::vec3(0.35f), 0.33f);
    }
    // Listeners hear of the end of the count-down as the go text appears; what follows here only
    // takes the label away.
    MiniGameCommonController::OnCounterCompleted.Invoke();

    // Progress grows by 3 per second, so this lasts about a third of a second, the length of the
    // punch above.
    for (float progress = 0.0f; progress < 1.0f;) {
        co_await eng::NextFrame();
        progress += 3.0f * eng::Time::deltaTime;
    }
    if (startTimer) eng::Tween::ScaleTo(startTimer->transform(), glm::vec3(0.0f, 0.0f, 1.0f), 0.2f).SetEase(eng::Ease::InOut);
    // Longer than the 0.2 s shrink, so the label is hidden only after it has finished.
    co_await eng::WaitForSeconds(0.66f);

    if (startTimer) {
        startTimer->text.clear();
        Show(startTimer.get(), false);
        startTimer->transform().SetLocalScale(glm::vec3(1.0f));
    }
    // Players with at most two tournaments behind them see the hint, toggled about every 0.5 s for
    // 5 s.
    if (playerPlayedTournaments <= 2 && tutorial) blink(tutorial.get(), 0.5f, 5.0f);
}

// ---- Round timer ----

void CommonUIController::HandleGameplayTimer() {
    // Taken before this frame's time is subtracted and clamped at zero, since timeLeft can fall
    // below it. For example, 10.4 shows 11 in white, while 9.2 shows 10 in red.
    const int shown = std::max(0, static_cast<int>(std::ceil(timeLeft)));
    timeLeft -= eng::Time::deltaTime;
    if (timer) timer->text = std::to_string(shown);
    if (shown > 10) {
        if (timer) timer->color = kTimerWhite;
        return;
    }
    if (timer) timer->color = kTimerRed;
    if (timerGroup) eng::Tween::ShakePosition(*timerGroup, glm::vec3(0.2f, 0.0f, 0.0f), 0.2f);
    // The value 5 stays for many frames, so the flag lets the sound start once. CountdownSound's
    // first beat comes about two seconds in, which puts its three beats near 3, 2 and 1 seconds
    // left.
    if (shown == 5 && !isGameOverSfxPlayed) {
        isGameOverSfxPlayed = true;
        StartCoroutine(CountdownSound(ClipType::gameoverCountdown), "GameOverCountdownSound");
    }
    // The flag stops the following frames, which still show 10, from starting a second alarm while
    // this one is up.
    if (shown == 10 && !alarmTextActive) {
        alarmTextActive = true;
        StartCoroutine(AlarmRoutine(), "RemainingTimeAlarm");
    }
}

eng::Routine CommonUIController::AlarmRoutine() {
    Show(remainingTimeAlramText.get(), true);
    if (remainingTimeAlramText) PopIn(remainingTimeAlramText->transform());
    // Clears a point message already on screen; new ones are refused by PointScored until the flag
    // drops at the end of this routine.
    Show(pointText.get(), false);
    co_await eng::WaitForSeconds(kAlarmSeconds);
    Show(remainingTimeAlramText.get(), false);
    alarmTextActive = false;
}

void CommonUIController::DisableNameBoards() {
    for (auto& board : NameBoards)
        if (board) board->SetTrigger("ScaleDown");
    // The arrow was hidden in OnEnable and appears as the boards are told to scale down.
    if (arrowPointer) arrowPointer->SetActive(true);
}

// ---- Scores and pop-ups ----

void CommonUIController::ScoreAdded(bool isPlayer, int _score, int ai_Index) {
    // Slot 0 is the player's; ai_Index is used unchanged, so opponents must count from 1 to keep
    // off the player's label.
    const int index = isPlayer ? 0 : ai_Index;
    MiniGameCommonController* round = Round();
    if (isPlayer) {
        // Compares with the last reported score, not the best one: for reports of 3, 2, 3 the
        // final 3 earns a word again.
        if (_score > playerScoreShown_ && encourage) encourage->ShowWord();
        playerScoreShown_ = _score;
    }
    if (index >= 0 && index < static_cast<int>(scoreTexts_Arr.size()) && scoreTexts_Arr[index]) {
        eng::Label& label = *scoreTexts_Arr[index];
        label.text = std::to_string(_score);
        bool pulse = true;
        // In this game a badge pulses only if the mini-game reports that its contestant leads; one
        // that offers no such answer gives no pulse. Elsewhere each reported score pulses.
        if (round && round->GetMiniGameType() == MiniGame::DudurEdeZadir) {
            auto* leading = dynamic_cast<LeadingScoreSource*>(round->miniGame.get());
            pulse = leading && leading->LeadingScore(index);
        }
        if (pulse) {
            // The badge is the nearest ancestor carrying an image; if none is found, the number
            // changes without a pulse.
            eng::Transform* parent = label.transform().parent();
            while (parent && !parent->gameObject().GetComponent<eng::UiImage>()) parent = parent->parent();
            if (parent) StartCoroutine(PulseRoutine(eng::Ref<eng::Transform>(parent)));
        }
    }
    // Outside the label check on purpose: the round receives the score even if no label exists for
    // this index.
    if (round) round->UpdateRoundScore(index, _score);
}

eng::Routine CommonUIController::PulseRoutine(eng::Ref<eng::Transform> badge) {
    eng::Tween::ScaleTo(*badge, glm::vec3(1.3f), 0.2f);
    // Outlasts the 0.2 s growth, so the two scale tweens do not overlap. The badge may vanish
    // meanwhile, hence the test below.
    co_await eng::WaitForSeconds(0.3f);
    if (badge) eng::Tween::ScaleTo(*badge, glm::vec3(1.0f), 0.2f);
}

void CommonUIController::PointScored(const std::string& text, bool opponentName) {
    MiniGameCommonController* round = Round();
    if (alarmTextActive || !round || round->GetGameplayState() != GameplayState::GameplayInProgress) return;
    if (!pointText) return;
    pointText->text = text;
    // The label is shown in this one game only; in others its text changes but it is not activated
    // here.
    if (round->GetMiniGameType() != MiniGame::RozeriZirod) return;
    pointText->color = opponentName ? kOpponentPointColor : kPlayerPointColor;
    Show(pointText.get(), true);
    PopIn(pointText->transform());
    // (Only `this` captured: the call fits in the function's own storage, so a goal allocates nothing.)
    Invoke([this] { if (pointText) pointText->gameObject().SetActive(false); }, kPointTextSeconds);
}

void CommonUIController::ShowRoundOverText() {
    if (roundOverText) {
        Show(roundOverText.get(), true);
        PopIn(roundOverText->transform());
    }
    if (AudioManager::instance) {
        AudioManager::instance->PlayVOClip(VoiceOverType::endRound);
        AudioManager::instance->PlayOneShot(ClipType::gameOverGo);
    }
    // A point scored just before the end could still be on screen beside the round-over text.
    if (Showing(pointText.get())) Show(pointText.get(), false);
}

// ---- Screens ----

void CommonUIController::HandleResultScreen() {
    // The rows are prepared at once; the contestants are filled in after the delay, when the
    // routine enables the screen.
    if (auto* results = dynamic_cast<RoundResultsScreen*>(resultScreenUI.get())) results->ManageContestantRows();
    StartCoroutine(ResultScreenRoutine(), "ResultScreen");
}

eng::Routine CommonUIController::ResultScreenRoutine() {
    // Counts real seconds, so a slowed or stopped game clock does not hold up the results.
    co_await eng::WaitForSecondsRealtime(kResultScreenDelay);
    Show(roundOverText.get(), false);
    if (auto* results = dynamic_cast<RoundResultsScreen*>(resultScreenUI.get())) {
        results->Enable();
        if (TournamentTracker::instance) results->ManageResultContestants(TournamentTracker::instance->GetContestantsList());
    }
}

void CommonUIController::ShowTournamentScreen(bool userWon) {
    // Both results are stored before the screen is enabled, so they are already in place when its
    // Enable runs.
    GameResult::hasWonTournament = userWon;
    GameResult::hasCompletedTournament = true;
    if (auto* screen = dynamic_cast<HudScreen*>(tournamentStatusMenu.get())) screen->Enable();
}

void CommonUIController::ShowAdsNotReadyPopUp() {
    if (adNotReadyPopUp) adNotReadyPopUp->Enable();
}

void CommonUIController::QuitToMenuButtonTapped() {
    if (confirmationPopUP) confirmationPopUP->Enable();
}

void CommonUIController::Update() {
    if (!eng::Input::backKeyDown()) return;
    MiniGameCommonController* round = Round();
    const bool playing = round && round->GetGameplayState() == GameplayState::GameplayInProgress;
    // The back key acts only during play or over the results, and is ignored while the
    // confirmation is already up.
    if (!(playing || Showing(resultScreenUI.get())) || !confirmationPopUP || confirmationPopUP->isShowing()) return;
    confirmationPopUP->Enable();
    if (!round) return;
    // Only mini-games that offer PlayPiecesDepth can have their pieces moved, and just the two
    // below do so, each to its own depth.
    auto* pieces = dynamic_cast<PlayPiecesDepth*>(round->miniGame.get());
    if (!pieces) return;
    if (round->GetMiniGameType() == MiniGame::DuveroVev) pieces->moveposition(kDeadlySeaPopupDepth);
    if (round->GetMiniGameType() == MiniGame::DudurEdeZadir) pieces->moveposition(kPaintPopupDepth);
}

// ---- Portraits ----

void CommonUIController::SetAvatars() {
    TournamentTracker* tracker = TournamentTracker::instance.get();
    MiniGameCommonController* round = MiniGameCommonController::instance.get();
    // Slot 0 takes the player's current outfit and slot i the opponent i - 1, so slot 3 reads
    // entry 2. Slots whose data is not available yet are left as they are, which makes repeated
    // calls useful.
    for (size_t i = 0; i < gameplayPortraitMakers_Arr.size(); ++i) {
        PortraitMaker* portrait = gameplayPortraitMakers_Arr[i].get();
        if (!portrait) continue;
        if (i == 0) {
            if (CharacterHandler* player = round ? round->GetPlayerCharacterHandler() : nullptr)
                portrait->SetProperties(player->CurrentCharacter(), player->GetCurrentHead(), player->GetCurrentBody());
        } else if (tracker && i - 1 < tracker->characterSetupIDsAI.size()) {
            const OutFitAndCharacterIDs& ids = tracker->characterSetupIDsAI[i - 1];
            portrait->SetProperties(ids.characterID, ids.head, ids.body);
        }
    }
}

// ---- Interstitial ----

void CommonUIController::HandleInterstitialAd() {
    AdsManager* ads = AdsManager::instance.get();
    // With nothing to show, the flag is set at once, because no completion event would arrive to
    // set it.
    if (!ads || !ads->IsAdLoaded(platform::AdUnit::Interstitial)) {
        playedInterstitialAd = true;
        return;
    }
    bool show = false;
    // No advert before the first completed tournament, one on a draw of at most 0.5 for counts 1
    // to 3, and one each time from 4 on.
    if (playerPlayedTournaments <= 0)
        show = false;
    else if (playerPlayedTournaments <= 3)
        show = eng::Random::value() <= 0.5f;
    else
        show = true;
    // ShowAd answers false when no completion will follow (offline, nothing ready): go on at once.
    // In marketing mode the completion comes inside the call and has settled the decision already.
    if (!show || !ads->ShowAd(platform::AdUnit::Interstitial, AdPlacement::DefaultInterstitial)) playedInterstitialAd = true;
}

// ---- Collection ----

void CommonUIController::CollectionFlow(bool includeDiamonds) {
    MiniGameCommonController* round = Round();
    CurrencyManager* wallet = round ? round->CurrencyManagerObj() : nullptr;
    if (!wallet) {
        eng::Log::Warning("CommonUIController: no wallet in this scene; the reward is not shown");
        return;
    }
    const TournamentTracker* tracker = TournamentTracker::instance.get();
    // Without a tracker the amounts are zero, but the splash still runs.
    wallet->IncreaseCurrencyValue(tracker ? tracker->GetRoundCashEarned() : 0);
    wallet->EnableSkipper();
    if (includeDiamonds) wallet->IncreaseDiamondsValue(tracker ? tracker->GetRoundDiamondsEarned() : 0);
    wallet->SplashCurrency(includeDiamonds);
}

void CommonUIController::OnInterstitialAdCompleted(bool completed) {
    (void)completed;
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogCustomEvent("AdsWatched");
    // Set whatever the value of completed, so an advert broken off early lets the flow continue
    // too.
    playedInterstitialAd = true;
}

// ---- Rewards layout and blinking ----

void CommonUIController::CheckDiamondRewardStatus(eng::GameObject* diamondIcon, eng::Transform* cashIcon,
                                                  eng::Label* diamondRewardText, int diamondsReward) {
    // A positive reward leaves the layout alone. Otherwise the diamond parts are cleared and the
    // cash icon moves to a fixed place; nothing here moves it back.
    if (diamondsReward > 0) return;
    if (diamondIcon) diamondIcon->SetActive(false);
    if (diamondRewardText) diamondRewardText->text.clear();
    if (cashIcon) cashIcon->SetLocalPosition(glm::vec3(-88.0f, -55.0f, 0.0f));
}

void CommonUIController::blink(eng::GameObject* obj, float blinkSpeed, float duration) {
    if (!obj) return;
    StartCoroutine(BlinkRoutine(eng::Ref<eng::GameObject>(obj), blinkSpeed, duration), "blink");
}

// Starts hidden, flips whenever more than blinkSpeed seconds have gathered, and ends hidden. With
// 0.5 and 5 the object first appears after about half a second, disappears about half a second
// later, and so on until five seconds have passed.
eng::Routine CommonUIController::BlinkRoutine(eng::Ref<eng::GameObject> obj, float blinkSpeed, float duration) {
    bool visible = false;
    float inner = 0.0f, outer = 0.0f;
    if (obj) obj->SetActive(false);
    for (;;) {
        co_await eng::NextFrame();
        // The object may be destroyed between frames, so it is tested after each wait before being
        // touched.
        if (!obj) co_return;
        inner += eng::Time::deltaTime;
        outer += eng::Time::deltaTime;
        if (inner > blinkSpeed) {
            inner = 0.0f;
            visible = !visible;
        }
        obj->SetActive(visible);
        if (outer >= duration) {
            obj->SetActive(false);
            co_return;
        }
    }
}

}  // namespace game
