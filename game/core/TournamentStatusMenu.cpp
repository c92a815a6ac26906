/*
 * Runs the trophy screen that ends a tournament, from showing the result to paying the reward and
 * returning to the main menu. Enable fixes the outcome and draws the amounts up front, but nothing
 * is paid yet. From there the player either declines through NoThanks or watches a video from
 * LookInside, whose completion opens the trophy and reveals the collect button. AwsomeButton then
 * pays and waits for the coins to land before leaving. The flags trophyOpen_, waitingForVideo_ and
 * leaving_ guard these steps, so that repeated presses or late ad events cannot open, pay or leave
 * twice.
 */
#include "game/core/TournamentStatusMenu.h"

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/core/CommonUIController.h"
#include "game/core/GameResult.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/RewardCollection.h"
#include "game/core/TournamentEconomy.h"
#include "game/core/TournamentTracker.h"
#include "game/profile/CurrencyManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/AudioManager.h"
#include "platform/ads/AdUnit.h"

namespace game {

namespace {

void LogEvent(const std::string& name) {
    if (AnalyticsManager* analytics = AnalyticsManager::instance.get()) analytics->LogCustomEvent(name);
}

constexpr float kTrophyPopSeconds = 0.35f;
constexpr float kLidOpenSeconds = 0.35f;
constexpr float kLidLift = 270.0f;    // canvas units the lid rises when the trophy opens
constexpr float kLidTilt = 24.0f;     // degrees it tips over

}  // namespace

// Gives null when there is no round controller; WaitAndLeave treats that as nothing to wait for.
CurrencyManager* TournamentStatusMenu::Wallet() const {
    MiniGameCommonController* controller = MiniGameCommonController::instance.get();
    return controller ? controller->CurrencyManagerObj() : nullptr;
}

// Sets interactable along with visibility, so a button disabled by an earlier press works again
// when it is next shown.
void TournamentStatusMenu::ShowButton(const eng::Ref<eng::Button>& button, bool on) {
    if (eng::Button* b = button.get()) {
        b->gameObject().SetActive(on);
        b->interactable = on;
    }
}

void TournamentStatusMenu::Enable() {
    BaseMenu::Enable();
    // The menu object can be enabled again, so state left from an earlier showing has to be
    // cleared before any button can be pressed.
    trophyOpen_ = false;
    waitingForVideo_ = false;
    leaving_ = false;
    ShowButton(videoRewardButton, true);
    ShowButton(noThanksButton, true);
    ShowButton(awsomeButton, false);
    if (eng::GameObject* reward = rewardParent.get()) reward->SetActive(false);
    Initialize();
    // Native sizes are taken after Initialize because it has just chosen the gold or silver
    // sprites they depend on.
    if (eng::UiImage* image = godRays.get()) image->SetNativeSize();
    if (eng::UiImage* image = trophy.get()) image->SetNativeSize();
    if (eng::UiImage* image = lid.get()) image->SetNativeSize();
    // Must follow Initialize, which sets the isWinner value that decides whether diamonds are
    // possible.
    ManageRewardCalculation();
    MiniGameCommonController* controller = MiniGameCommonController::instance.get();
    const std::string name = MiniGameName(controller ? controller->GetMiniGameType() : MiniGame::RozeriZirod);
    LogEvent((isWinner ? "GamesWon_" : "GamesLost_") + name);
    TrophyTrigger("ShowCash");
}

void TournamentStatusMenu::Initialize() {
    // The outcome has to be in GameResult before the menu is enabled; the rest of the screen works
    // from this copy.
    isWinner = GameResult::hasWonTournament;
    // The active check keeps a repeated Enable from adding a second handler, which would run the
    // callback twice per ad.
    if (AdsManager* ads = AdsManager::instance.get(); ads && !adCompleted_.active())
        adCompleted_ = ads->AdCompleted.Subscribe([this](bool completed) { AdCompletedCallback(completed); });
    TournamentTracker* tracker = TournamentTracker::instance.get();
    AudioManager* audio = AudioManager::instance.get();
    const auto& pictures = isWinner ? goldTrophy : silverTrophy;
    if (eng::UiImage* image = trophy.get()) image->sprite = pictures[0];
    if (eng::UiImage* image = lid.get()) image->sprite = pictures[1];
    if (eng::UiImage* image = godRays.get()) image->sprite = isWinner ? goldenGodRays : silverGodRays;
    int score = 0;
    if (isWinner) {
        if (eng::Label* label = tournamentStatusText.get()) label->text = kWonText;
        if (audio) {
            audio->PlayOneShot(ClipType::tournamentWin);
            audio->PlayVOClip(VoiceOverType::tournamentWin);
        }
        if (eng::Label* label = runnerUpPosition_TMPro.get()) label->gameObject().SetActive(false);
        score = tracker ? tracker->GetTournamentWinScore() : 0;
    } else {
        if (eng::Label* label = tournamentStatusText.get()) label->text = kRunnerUpText;
        if (audio) {
            audio->PlayVOClip(VoiceOverType::tournamentLose);
            audio->PlayOneShot(ClipType::tournamentLose);
        }
        if (eng::Label* label = runnerUpPosition_TMPro.get()) {
            label->text = std::to_string(tracker ? tracker->GetRunnerUpPosition() : 2);
            label->gameObject().SetActive(true);
        }
        score = tracker ? tracker->GetTournamentLossScore() : 0;
    }
    // The score is reported as soon as the screen opens, so it does not depend on the player
    // watching the video or collecting the trophy.
    if (updateUserScore) updateUserScore(score);
}

// Draws the amounts once per showing; the labels and the payout later use these stored values, so
// what is shown is what is paid. A loss leaves diamonds at 0.
void TournamentStatusMenu::ManageRewardCalculation() {
    TournamentTracker* tracker = TournamentTracker::instance.get();
    cashReward = tracker ? tracker->GetTournamentCashReward() : 0;
    diamondsReward = 0;
    firstWin = eng::Prefs::GetInt(firstEverTournamentWin_PP, 0);
    if (!isWinner) return;
    // The preference is written only when diamonds are paid, so a player who declines the first
    // winning trophy is still guaranteed diamonds on the next win.
    if (firstWin == 0) {
        diamondsReward = TournamentEconomy::Get().tournamentWonDiamonds;
        return;
    }
    // drawChance, when set, replaces the random source. The draw wins at or above the threshold,
    // so raising kDiamondChance makes diamonds rarer.
    const float chance = drawChance ? drawChance() : eng::Random::value();
    if (chance >= kDiamondChance) diamondsReward = TournamentEconomy::Get().tournamentWonDiamonds;
}

void TournamentStatusMenu::Update() {
    MyUpdate();
    if (eng::UiImage* rays = godRays.get()) {
        eng::Transform& t = rays->transform();
        t.SetLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(kRaysDegreesPerFrame), glm::vec3(0, 0, 1)));
    }
    if (!eng::Input::backKeyDown()) return;
    // The back key acts as whichever button fits the state: collect once that button is showing,
    // otherwise decline. A repeated key press while leaving is stopped by the leaving_ check in
    // both methods.
    const eng::Button* collect = awsomeButton.get();
    if (collect && collect->gameObject().activeInHierarchy())
        AwsomeButton();
    else
        NoThanks();
}

void TournamentStatusMenu::LookInside() {
    if (leaving_ || trophyOpen_ || waitingForVideo_) return;
    AdsManager* ads = AdsManager::instance.get();
    // Offline nothing is shown and nothing opens: the buttons stay for another try.
    if (ads && AdsManager::IsOffline()) {
        (void)ads->ShowAd(platform::AdUnit::RewardedVideo, AdPlacement::TournamentScreenRewardedVideo);
        return;
    }
    if (ads && ads->IsAdLoaded(platform::AdUnit::RewardedVideo)) {
        // Waiting before asking: the completion may arrive inside ShowAd (marketing mode).
        waitingForVideo_ = true;
        // ShowAd says whether a completion will follow; a refused show counts as no video ready.
        if (ads->ShowAd(platform::AdUnit::RewardedVideo, AdPlacement::TournamentScreenRewardedVideo)) return;
        // Without this reset, the check at the top would swallow later presses and the player
        // could not try again.
        waitingForVideo_ = false;
    }
    // Reached when there is no ads manager, no loaded video or a refused show; the buttons stay as
    // they were.
    if (MiniGameCommonController* controller = MiniGameCommonController::instance.get()) controller->ShowNoAdAvailable();
}

void TournamentStatusMenu::AdCompletedCallback(bool completed) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayVOClip(VoiceOverType::claimTrophy);
    // AdCompleted is a shared event, so a completion this menu did not ask for must not open the
    // trophy.
    if (!waitingForVideo_) return;
    waitingForVideo_ = false;
    // An unfinished video only ends the wait, leaving both buttons usable for another try. If the
    // player declined in the meantime, leaving_ keeps the trophy shut.
    if (!completed || trophyOpen_ || leaving_ || !gameObject().activeInHierarchy()) return;
    trophyOpen_ = true;
    ShowButton(videoRewardButton, false);
    ShowButton(noThanksButton, false);
    ShowButton(awsomeButton, true);
    if (eng::GameObject* reward = rewardParent.get()) reward->SetActive(true);
    if (eng::Label* label = cashRewardText.get()) label->text = std::to_string(cashReward);
    if (eng::Label* label = diamondRewardText.get()) label->text = std::to_string(diamondsReward);
    TrophyTrigger("ShowFullCash");
    MiniGameCommonController* controller = MiniGameCommonController::instance.get();
    if (CommonUIController* hud = controller ? controller->CommonUIControllerObj() : nullptr) {
        eng::GameObject* cash = cashIcon.get();
        hud->CheckDiamondRewardStatus(diamondIcon.get(), cash ? &cash->transform() : nullptr, diamondRewardText.get(),
                                      diamondsReward);
    } else if (diamondsReward <= 0) {
        // Without a HUD to arrange the reward, the menu hides the empty diamond part itself and
        // moves the cash icon to a fixed place. With diamonds to show, the layout stays as it is.
        if (eng::GameObject* icon = diamondIcon.get()) icon->SetActive(false);
        if (eng::Label* label = diamondRewardText.get()) label->text.clear();
        if (eng::GameObject* icon = cashIcon.get()) icon->transform().SetLocalPosition(glm::vec3(-88.0f, -55.0f, 0.0f));
    }
}

void TournamentStatusMenu::AwsomeButton() {
    if (leaving_ || !trophyOpen_) return;
    // Set before paying, so a second press during the coin animation returns early and cannot pay
    // again.
    leaving_ = true;
    if (eng::Button* button = awsomeButton.get()) button->interactable = false;
    GiveCashOrDiamonds();
    StartCoroutine(WaitAndLeave(), "WaitAndLeave");
}

void TournamentStatusMenu::GiveCashOrDiamonds() {
    LogEvent(isWinner ? "GoldTrophyOpened" : "SilverTrophyOpened");
    if (TournamentTracker* tracker = TournamentTracker::instance.get()) {
        tracker->AddTournamentRewardsEarned(cashReward, diamondsReward);
        tracker->ManageRoundRewardsEarned(cashReward, diamondsReward);
        // Saving comes after both additions so that the stored totals include this reward.
        tracker->SaveCashDiamondsInPrefs();
    }
    // The first won tournament always offers diamonds; once they are paid, later wins draw them.
    if (isWinner && diamondsReward > 0) eng::Prefs::SetInt(firstEverTournamentWin_PP, 1);
    RewardCollection::Pay(diamondsReward > 0);
}

eng::Routine TournamentStatusMenu::WaitAndLeave() {
    eng::Ref<CurrencyManager> wallet = Wallet();
    // The wallet is looked up again at each check because it may be destroyed during the wait; a
    // missing wallet counts as finished, so the screen cannot hang.
    auto coinsLanded = [&] {
        const CurrencyManager* w = wallet.get();
        return !w || w->CashRewardAnimCompleted();
    };
    co_await eng::WaitUntil(coinsLanded);
    if (CurrencyManager* w = wallet.get()) {
        w->cashRewardAnimCompleted = false;
        w->DisableSkipper();
    }
    // Disabling first drops the ad subscription before the main menu appears. No co_await stands
    // between the two calls, so both run in the same resume.
    Disable();
    if (MiniGameCommonController* controller = MiniGameCommonController::instance.get()) controller->ShowMainMenuScreen(0.0f);
}

// Does not check waitingForVideo_, so declining works even while a video is pending; its
// completion then finds leaving_ set and gives nothing.
void TournamentStatusMenu::NoThanks() {
    if (leaving_ || trophyOpen_) return;
    leaving_ = true;
    ShowButton(videoRewardButton, false);
    ShowButton(noThanksButton, false);
    LogEvent(isWinner ? "GoldTrophydeclined" : "SilverTrophyDeclined");
    if (MiniGameCommonController* controller = MiniGameCommonController::instance.get()) controller->ShowMainMenuScreen(0.0f);
}

// The handler captures this menu, so it must not outlive it. Once reset, the next Initialize can
// subscribe again.
void TournamentStatusMenu::Unsubscribe() { adCompleted_.Reset(); }

void TournamentStatusMenu::Disable() {
    Unsubscribe();
    BaseMenu::Disable();
}

// The trophy's animation when the scene gives it one; otherwise the pop and the lid drawn here.
void TournamentStatusMenu::TrophyTrigger(const char* trigger) {
    eng::UiImage* body = trophy.get();
    eng::Transform* parent = body ? body->transform().parent() : nullptr;
    if (parent)
        if (eng::Animator* animator = parent->gameObject().GetComponent<eng::Animator>()) {
            animator->SetTrigger(trigger);
            return;
        }
    if (!gameObject().activeInHierarchy()) return;
    // Compares the text, not the pointer. Any trigger other than ShowCash opens the lid, which
    // here means ShowFullCash.
    if (std::string(trigger) == "ShowCash")
        StartCoroutine(TrophyPop(), "TrophyPop");
    else
        StartCoroutine(LidOpen(), "LidOpen");
}

eng::Routine TournamentStatusMenu::TrophyPop() {
    eng::UiImage* body = trophy.get();
    eng::Transform* parent = body ? body->transform().parent() : nullptr;
    if (!parent) co_return;
    parent->SetLocalScale(glm::vec3(0.0f));
    eng::Tween::ScaleTo(*parent, glm::vec3(1.0f), kTrophyPopSeconds);
    co_await eng::WaitForSeconds(kTrophyPopSeconds);
    // The trophy is fetched again because it may have been destroyed during the wait. The punch
    // starts only once the growth time is over, so the two scale tweens do not compete.
    if (eng::UiImage* b = trophy.get())
        if (eng::Transform* p = b->transform().parent()) eng::Tween::PunchScale(*p, glm::vec3(0.12f), 0.4f);
}

eng::Routine TournamentStatusMenu::LidOpen() {
    eng::Ref<eng::UiImage> lidImage = lid;
    eng::UiImage* l = lidImage.get();
    if (!l) co_return;
    // Each frame's offset is added to this starting position, not to the current one, so the lift
    // does not pile up.
    const glm::vec3 start = l->transform().localPosition();
    float p = 0.0f;
    while (p < 1.0f) {
        // The clamp makes the last step land exactly on 1 whatever the frame time. With frames of
        // 0.1 s, p goes 0.29, 0.57, 0.86, then 1 instead of 1.14.
        p = std::min(1.0f, p + eng::Time::deltaTime / kLidOpenSeconds);
        if (eng::UiImage* li = lidImage.get()) {
            // Eases out, fast at first and slowing at the end: at p = 0.5 eased is 0.75, so the
            // lid is already 202.5 units up, 22.5 to the side and tilted by 18 degrees.
            const float eased = 1.0f - (1.0f - p) * (1.0f - p);
            li->transform().SetLocalPosition(start + glm::vec3(30.0f * eased, kLidLift * eased, 0.0f));
            li->transform().SetLocalRotation(glm::angleAxis(glm::radians(-kLidTilt * eased), glm::vec3(0, 0, 1)));
        }
        co_await eng::NextFrame();
    }
    if (eng::GameObject* reward = rewardParent.get()) {
        // The reward grows from nothing only after the lid has finished moving;
        // AdCompletedCallback has already activated it and filled in its labels.
        reward->transform().SetLocalScale(glm::vec3(0.0f));
        eng::Tween::ScaleTo(reward->transform(), glm::vec3(1.0f), 0.3f);
    }
}

}  // namespace game
