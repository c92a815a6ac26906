/*
 * Runs the screen between two rounds: it takes the round's cash and winner from the
 * TournamentTracker, fills the contestants' rows and turns one button tap into one payment. Enable
 * resets the screen and draws the multiplier; ManageResultContestants fills the rows and starts
 * the announcement. Both buttons lead to HandleCollectCash, the plain one directly and the video
 * one through Instance_AdCompleted, and then to _WaitForRewardAnimCompletion, which asks the round
 * controller for the next round or the tournament end screen. Two flags guard these paths:
 * collected_ stays set until the next Enable, and waitingForVideo_ is set only while a requested
 * video is pending.
 */
#include "game/core/ResultScreenUI.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/characters/CharacterHandler.h"
#include "game/characters/PortraitMaker.h"
#include "game/core/CommonUIController.h"
#include "game/core/ContestentResultUI.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/RewardCollection.h"
#include "game/core/TournamentTracker.h"
#include "game/profile/CurrencyManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/menus/ButtonAnimationHandler.h"
#include "platform/ads/AdUnit.h"

namespace game {

namespace {

// Without an analytics manager the event is dropped, so callers need no check of their own.
void LogEvent(const std::string& name) {
    if (AnalyticsManager* analytics = AnalyticsManager::instance.get()) analytics->LogCustomEvent(name);
}

// Works byte by byte. The lambda takes unsigned char because std::toupper is undefined for the
// negative values a plain char can hold.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

// Goes through the current round controller, so the result is null when there is no controller or
// it has no wallet set.
CurrencyManager* ResultScreenUI::Wallet() const {
    MiniGameCommonController* controller = MiniGameCommonController::instance.get();
    return controller ? controller->CurrencyManagerObj() : nullptr;
}

// Null for an index beyond the configured rows, a row object that is gone or one without the
// component. Callers skip such a row, so a contestant list longer than the row list does no harm.
ContestentResultUI* ResultScreenUI::Row(size_t index) const {
    if (index >= contestants_Arr.size()) return nullptr;
    eng::GameObject* row = contestants_Arr[index].get();
    return row ? row->GetComponent<ContestentResultUI>() : nullptr;
}

// Without a tracker the number of configured rows stands in for the number of contestants. More
// than two keep the layout as built; otherwise the second row group is hidden and the wider
// contentSpacing applies.
void ResultScreenUI::ManageContestantRows() {
    TournamentTracker* tracker = TournamentTracker::instance.get();
    const size_t count = tracker ? tracker->GetContestantsList().size() : contestants_Arr.size();
    if (count > 2) return;
    if (contestantRows_Arr.size() > 1)
        if (eng::GameObject* group = contestantRows_Arr[1].get()) group->SetActive(false);
    if (eng::VerticalLayoutGroup* layout = verticalLayoutGroup.get()) layout->spacing = static_cast<float>(contentSpacing);
}

void ResultScreenUI::Enable() {
    BaseMenu::Enable();
    collected_ = false;
    waitingForVideo_ = false;
    TournamentTracker* tracker = TournamentTracker::instance.get();
    cashWon = tracker ? tracker->GetRoundWinCash() : 0;
    const float chance = drawChance ? drawChance() : eng::Random::value();
    // The bound is inclusive: a draw of exactly 0.2 still offers 5x.
    grantX5Reward = chance <= kX5Chance;
    if (grantX5Reward) {
        if (eng::Label* banner = doubleBanner_TMPro.get()) banner->text = "X5";
        if (eng::UiImage* image = doubleRewardImage.get())
            if (purpleLabel) image->sprite = purpleLabel;
    }
    if (eng::Label* label = collectAmount_TMPro.get()) label->text = std::to_string(cashWon);
    // With cashWon = 50 the plain button shows 50 and the video button 100, or 250 on a 5x screen.
    if (eng::Label* label = collectDoubleAmount_TMPro.get()) label->text = std::to_string(VideoMultiplier() * cashWon);
    if (eng::GameObject* blocker = tapBlocker.get()) blocker->SetActive(false);
    SetButtonsInteractable(true);
    Subscribe();
}

void ResultScreenUI::Disable() { BaseMenu::Disable(); }

// Ends the subscription made in Enable; its handler captures this, so it must not outlast the
// screen.
void ResultScreenUI::OnDisable() { Unsubscribe(); }

void ResultScreenUI::Subscribe() {
    AdsManager* ads = AdsManager::instance.get();
    // An active subscription is kept, so a second Enable does not register the handler again and
    // one video is not reported twice.
    if (!ads || adCompleted_.active()) return;
    adCompleted_ = ads->AdCompleted.Subscribe([this](bool completed) { Instance_AdCompleted(completed); });
}

void ResultScreenUI::Unsubscribe() { adCompleted_.Reset(); }

void ResultScreenUI::SetButtonsInteractable(bool on) {
    if (eng::Button* button = collectButton.get()) button->interactable = on;
    if (eng::Button* button = doubleRewardButton.get()) button->interactable = on;
}

// The position in the list decides the looks: entry 0 is the player, whose outfit comes from the
// live character, and entry i takes the opponent's outfit at characterSetupIDsAI[i - 1], so
// contestant 3 uses entry 2. A missing contestant, row or portrait skips only what depends on it.
void ResultScreenUI::ManageResultContestants(const TournamentData::Contestants& contestants) {
    TournamentTracker* tracker = TournamentTracker::instance.get();
    for (size_t i = 0; i < contestants.size(); ++i) {
        const ContestantData* contestant = contestants[i].get();
        ContestentResultUI* row = Row(i);
        if (!contestant || !row) continue;
        row->SetLevel(std::to_string(contestant->level));
        row->SetUserName(contestant->name);
        // A grey-blue stands in when fewer colours than contestants are configured.
        const glm::vec4 color = i < contestantColors.size() ? contestantColors[i] : glm::vec4(0.55f, 0.6f, 0.75f, 1.0f);
        row->SetPortraitBadge(color, contestant->name);
        PortraitMaker* portrait = row->GetComponentInChildren<PortraitMaker>(true);
        if (!portrait) continue;
        portrait->backdropColor = color;
        if (i == 0) {
            MiniGameCommonController* controller = MiniGameCommonController::instance.get();
            if (const CharacterHandler* player = controller ? controller->GetPlayerCharacterHandler() : nullptr)
                portrait->SetProperties(player->CurrentCharacter(), player->GetCurrentHead(), player->GetCurrentBody());
        } else if (tracker && i - 1 < tracker->characterSetupIDsAI.size()) {
            const OutFitAndCharacterIDs& ids = tracker->characterSetupIDsAI[i - 1];
            portrait->SetProperties(ids.characterID, ids.head, ids.body);
        }
    }
    if (gameObject().activeInHierarchy()) StartCoroutine(AnnounceWinner(contestants), "AnnounceWinner");
}

// Takes the list by value: the routine continues after the caller has returned, and its own shared
// pointers keep the contestants alive through the wait.
eng::Routine ResultScreenUI::AnnounceWinner(std::vector<std::shared_ptr<ContestantData>> contestants) {
    co_await eng::WaitForSeconds(kRowsDelaySeconds);
    TournamentTracker* tracker = TournamentTracker::instance.get();
    const std::shared_ptr<ContestantData> winner = tracker ? tracker->GetRoundWinner() : nullptr;
    MiniGameCommonController* controller = MiniGameCommonController::instance.get();
    const std::string miniGameName = MiniGameName(controller ? controller->GetMiniGameType() : MiniGame::RozeriZirod);
    for (size_t i = 0; i < contestants.size(); ++i) {
        const ContestantData* contestant = contestants[i].get();
        ContestentResultUI* row = Row(i);
        if (!contestant) continue;
        // Contestants are matched by id. With no round winner no row matches, so each row just
        // gets its stars and the announcement keeps its text.
        const bool isWinner = winner && contestant->id == winner->id;
        if (!isWinner) {
            if (row) row->UpdateRoundWins(contestant->roundWins, false);
            continue;
        }
        AudioManager* audio = AudioManager::instance.get();
        eng::Label* label = winTMPro.get();
        if (i == 0) {
            if (audio) audio->PlayOneShot(ClipType::roundWin);
            if (label) {
                label->color = blueColor;
                label->text = kPlayerWinText;
            }
            LogEvent("RoundsWon_" + miniGameName);
        } else {
            if (audio) audio->PlayOneShot(ClipType::roundLose);
            if (label) {
                label->color = yellowColor;
                // An opponent called "Leo" is announced as "LEO WINS".
                label->text = Upper(contestant->name) + kOpponentWinSuffix;
            }
            LogEvent("RoundsLost_" + miniGameName);
        }
        StartCoroutine(SetWinnerText(row), "SetWinnerText");
        if (row) row->UpdateRoundWins(contestant->roundWins, true);
    }
}

eng::Routine ResultScreenUI::SetWinnerText(ContestentResultUI* winnerRow) {
    // The pointer goes into a Ref before the wait, so a row destroyed in the meantime is noticed
    // afterwards instead of being used.
    eng::Ref<ContestentResultUI> row = winnerRow;
    eng::Label* label = winTMPro.get();
    if (label) {
        // Long names shrink to fit the line.
        if (winnerFontSize_ <= 0.0f) winnerFontSize_ = label->fontSize;
        // Back to the configured size before measuring, so that an earlier shrink does not add up
        // with this one.
        label->fontSize = winnerFontSize_;
        const float width = label->rectTransform().size().x;
        const float wanted = label->preferredSize().x;
        // A text that wants 1250 units on a 1000-unit line at size 124 gets 124 * 1000 / 1250 =
        // 99.2.
        if (width > 0.0f && wanted > width) label->fontSize = winnerFontSize_ * width / wanted;
        label->transform().SetLocalScale(glm::vec3(0.0f));
        eng::Tween::ScaleTo(label->transform(), glm::vec3(1.0f), kWinnerPopSeconds);
    }
    // The wait starts together with the 0.3 s pop, so the stars and confetti follow 0.2 s after
    // the text has reached full size.
    co_await eng::WaitForSeconds(kWinnerHoldSeconds);
    if (ContestentResultUI* r = row.get()) {
        r->CanAnimateStars();
        r->PlayConfettiAnimation();
    }
}

// The plain path pays 1x at once; the true passed to the routine allows an interstitial before the
// next step.
void ResultScreenUI::CollectRewardBtnCallBack() {
    if (collected_ || waitingForVideo_) return;
    HandleCollectCash(1, false);
    StartCoroutine(_WaitForRewardAnimCompletion(true), "_WaitForRewardAnimCompletion");
    LogEvent("NoVideoResultScreen");
}

void ResultScreenUI::CollectDoubleRewardBtnCallBack() {
    if (collected_ || waitingForVideo_) return;
    AdsManager* ads = AdsManager::instance.get();
    // Offline nothing is shown and nothing opens: the buttons stay for another try.
    if (ads && AdsManager::IsOffline()) {
        (void)ads->ShowAd(platform::AdUnit::RewardedVideo, AdPlacement::ResultScreenRewardedVideo);
        return;
    }
    if (ads && ads->IsAdLoaded(platform::AdUnit::RewardedVideo)) {
        // The completion may arrive inside ShowAd (marketing mode answers at once), so the screen
        // waits for it before asking.
        waitingForVideo_ = true;
        // Both buttons are locked while the video is pending, so the plain amount cannot be
        // collected beside it.
        SetButtonsInteractable(false);
        // ShowAd says whether a completion will follow; without one the screen would wait forever,
        // so a refused show is treated like a video that is not ready.
        if (ads->ShowAd(platform::AdUnit::RewardedVideo, AdPlacement::ResultScreenRewardedVideo)) {
            if (ButtonAnimationHandler* pulse = doubleRewardPulse.get()) pulse->DisablePulse();
            return;
        }
        waitingForVideo_ = false;
        // If a completion already paid during ShowAd, the buttons stay locked.
        if (!collected_) SetButtonsInteractable(true);
    }
    // Reached without an ads manager, with no video loaded, or after a refused show.
    if (MiniGameCommonController* controller = MiniGameCommonController::instance.get()) controller->ShowNoAdAvailable();
}

// The event carries only a bool, so waitingForVideo_ is what ties it to this screen's own request.
// It is cleared before paying, which makes a repeated completion fall through the guard.
void ResultScreenUI::Instance_AdCompleted(bool completed) {
    if (!waitingForVideo_ || collected_) return;
    waitingForVideo_ = false;
    if (completed) {
        LogEvent("AdsWatched");
        HandleCollectCash(VideoMultiplier(), true);
        LogEvent(grantX5Reward ? "5XMultiplier" : "2XMultiplier");
    } else {
        // A video that was not completed still pays the plain amount, so the player does not lose
        // the round's cash.
        HandleCollectCash(1, false);
    }
    if (gameObject().activeInHierarchy())
        StartCoroutine(_WaitForRewardAnimCompletion(false), "_WaitForRewardAnimCompletion");
}

// collected_ is set before anything is paid, so a second call returns without paying. With
// multiplier 5 and cashWon 50, 250 cash and 0 diamonds are recorded. The tracker is updated and
// saved before Pay, which is handed no amount.
void ResultScreenUI::HandleCollectCash(int multiplier, bool doubleReward) {
    (void)doubleReward;
    if (collected_) return;
    collected_ = true;
    SetButtonsInteractable(false);
    if (eng::GameObject* blocker = tapBlocker.get()) blocker->SetActive(true);
    const int cash = multiplier * cashWon;
    if (TournamentTracker* tracker = TournamentTracker::instance.get()) {
        tracker->AddTournamentRewardsEarned(cash, 0);
        tracker->ManageRoundRewardsEarned(cash, 0);
        tracker->SaveCashDiamondsInPrefs();
    }
    RewardCollection::Pay(false);
}

eng::Routine ResultScreenUI::_WaitForRewardAnimCompletion(bool interstitialAdPlayed) {
    eng::Ref<CurrencyManager> wallet = Wallet();
    auto coinsLanded = [&] {
        const CurrencyManager* w = wallet.get();
        // A missing wallet counts as finished; otherwise the screen would wait forever.
        return !w || w->CashRewardAnimCompleted();
    };
    co_await eng::WaitUntil(coinsLanded);
    MiniGameCommonController* controller = MiniGameCommonController::instance.get();
    if (interstitialAdPlayed && controller) {
        controller->HandleInterstitialAd();
        auto interstitialSettled = [] {
            // Looked up anew at each poll, so a controller or HUD that disappears during the ad
            // also ends the wait.
            const MiniGameCommonController* c = MiniGameCommonController::instance.get();
            const CommonUIController* hud = c ? c->CommonUIControllerObj() : nullptr;
            return !hud || hud->HasFinishedInterstitialAd();
        };
        co_await eng::WaitUntil(interstitialSettled);
    }
    // The coins have landed: the skip button goes (left up, it would catch the next screen's taps).
    if (CurrencyManager* w = wallet.get()) {
        // Cleared here so that the next collection waits for its own coins rather than seeing this
        // finished one.
        w->cashRewardAnimCompleted = false;
        w->DisableSkipper();
    }
    // Fetched again because the controller may have changed during the waits.
    controller = MiniGameCommonController::instance.get();
    const bool finished = controller && controller->IsTournamentFinised();
    Disable();
    if (!controller) co_return;
    // Both calls get the screen's closing time as their delay, and the controller runs that delay,
    // not this closing screen.
    if (finished)
        controller->ShowTournamentScreen(DeactivationTime());
    else
        controller->ReloadScene(DeactivationTime());
}

}  // namespace game
