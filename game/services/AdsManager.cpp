/*
 * Runs the mediation kit for the game and turns each accepted request for a full-screen ad into a
 * show with the sound off. Awake starts the kit and connects its notifications; ShowAd mutes,
 * records the ad kind in showing_ and calls the kit. The kit's closed and show-failed
 * notifications then reset showing_, unmute and raise the completion event. A second manager sets
 * duplicate_ in Awake and leaves the kit alone.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/profile/WalletEvents.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioManagerAdAudio.h"
#include "game/ui/AudioManager.h"
#include "platform/ads/AdKit.h"
#include "platform/ads/AdUnit.h"

namespace game {

using platform::AdError;
using platform::AdUnit;

bool AdsManager::IsMarketing() { return instance && instance->isMarketing; }

bool AdsManager::IsOffline() {
    return eng::Device::internetReachability() == eng::NetworkReachability::NotReachable;
}

void AdsManager::Awake() {
    if (instance && instance.get() != this) {
        // Later callbacks test this flag, since a duplicate returns here without having connected
        // to the kit or muted anything.
        duplicate_ = true;
        SetEnabled(false);
        eng::Log::Info("AdsManager: one is already running; '{}' switches itself off", name());
        return;
    }
    instance = this;
    lastAdPlacement = AdPlacement::None;
    if (!mediation) mediation = &platform::AdKit::Current();
    if (!audio) audio = std::make_unique<AudioManagerAdAudio>();
    // The audio manager asks for the marketing flag through this hook (it cannot see this module).
    if (!AudioManager::isMarketing) AudioManager::isMarketing = [] { return AdsManager::IsMarketing(); };
    // Installed just when no hook is set. The lambda captures nothing and looks the manager up
    // through instance, so it does not depend on this object staying alive.
    if (!WalletEvents::isMarketing) WalletEvents::isMarketing = [] { return AdsManager::IsMarketing(); };
    // Consent goes first, so the kit already has the stored choice when Init starts the ad units.
    mediation->SetConsent(adsConsent);
    mediation->Init(GetAppKey(), {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
    mediation->ShouldTrackNetworkState(true);
    mediation->LoadInterstitial();
    Subscribe();
}

void AdsManager::Start() {
    if (duplicate_ || !mediation || isMarketing) return;
    mediation->LoadBanner(platform::BannerSize::Banner, platform::BannerPosition::Bottom,
                          AdPlacementName(AdPlacement::DefaultBanner));
}

void AdsManager::OnDestroy() {
    if (duplicate_) return;
    // The handlers capture this, so they must be disconnected before the object goes away.
    Unsubscribe();
    if (muted_) Unmute();  // never leave the game silent behind a manager that is gone
}

void AdsManager::OnApplicationPause(bool paused) {
    if (!duplicate_ && mediation) mediation->OnApplicationPause(paused);
}

bool AdsManager::IsAdLoaded(const std::string& adType) const {
    if (!mediation) return false;
    // Comes after the kit test, so without a kit even marketing mode answers false. The network is
    // not looked at here: ShowAd can still refuse after this said true.
    if (isMarketing && !duplicate_) return true;
    if (adType == AdUnit::Interstitial) return mediation->IsInterstitialReady();
    if (adType == AdUnit::RewardedVideo) return mediation->IsRewardedVideoAvailable();
    return true;
}

bool AdsManager::ShowAd(const std::string& adType, AdPlacement placement) {
    if (duplicate_ || !mediation) return false;
    // Tested before marketing mode, so an offline device gets false and no event there too.
    if (IsOffline()) {
        eng::Log::Info("AdsManager: no network connection, {} not shown", adType);
        return false;
    }
    // Marketing mode: the completion is raised inside this call, before it returns (callers set
    // their waiting state first).
    if (isMarketing) {
        // Raises the event directly: showing_, lastAdPlacement and rewardedVideoSuccess keep their
        // values, the sound stays on and no analytics event is logged.
        if (adType == AdUnit::RewardedVideo) {
            AdCompleted.Invoke(true);
            return true;
        }
        if (adType == AdUnit::Interstitial) {
            InterstitialAdCompleted.Invoke(true);
            return true;
        }
        return false;
    }
    if (adOnScreen() && (adType == AdUnit::Interstitial || adType == AdUnit::RewardedVideo)) {
        eng::Log::Warning("AdsManager: an ad is already on screen, {} for {} not shown", adType,
                          AdPlacementName(placement));
        return false;
    }
    if (adType == AdUnit::Interstitial) {
        if (!mediation->IsInterstitialReady()) {
            eng::Log::Info("AdsManager: no interstitial ready for {}", AdPlacementName(placement));
            return false;
        }
        // The sound and showing_ are set before the kit is called. If the kit reports a failure
        // inside the call, OnInterstitialShowFailed then finds Interstitial in showing_ and can
        // unmute and raise the event; with Nothing there it would return early.
        Mute();
        showing_ = Showing::Interstitial;
        mediation->ShowInterstitial(AdPlacementName(placement));
        return true;
    }
    if (adType == AdUnit::RewardedVideo) {
        if (!mediation->IsRewardedVideoAvailable()) {
            eng::Log::Info("AdsManager: no rewarded video available for {}", AdPlacementName(placement));
            return false;
        }
        Mute();
        showing_ = Showing::RewardedVideo;
        rewardedVideoSuccess = false;  // before the show, in case a kit reports the reward inside the call
        mediation->ShowRewardedVideo(AdPlacementName(placement));
        lastAdPlacement = placement;
        LogPlacementEvent(placement);
        return true;
    }
    if (adType == AdUnit::Banner) {
        mediation->DisplayBanner();
        return false;
    }
    eng::Log::Warning("AdsManager: unknown ad type '{}'", adType);
    return false;
}

// Placements outside the three rewarded ones leave the name null and log nothing. For example,
// OutfitRewardedVideo is logged as "RewardedVideoOutfitScreen".
void AdsManager::LogPlacementEvent(AdPlacement placement) {
    const char* event = nullptr;
    switch (placement) {
        case AdPlacement::ResultScreenRewardedVideo: event = "RewardedVideoResultScreen"; break;
        case AdPlacement::TournamentScreenRewardedVideo: event = "RewardedVideoTournamentScreen"; break;
        case AdPlacement::OutfitRewardedVideo: event = "RewardedVideoOutfitScreen"; break;
        default: break;
    }
    if (event && AnalyticsManager::instance) AnalyticsManager::instance->LogCustomEvent(event, {});
}

// A value set before the kit is known is kept in adsConsent and handed over by Awake.
void AdsManager::SetConsent(bool value) {
    adsConsent = value;
    if (mediation && !duplicate_) mediation->SetConsent(value);
}

void AdsManager::HideBanner() {
    if (!mediation || duplicate_) return;
    mediation->HideBanner();
    mediation->DestroyBanner();
}

void AdsManager::Mute() {
    if (audio) audio->ExactMute();
    muted_ = true;
}

// Does nothing unless Mute came first, so the closing handlers and OnDestroy may all call it
// without switching the sound on twice.
void AdsManager::Unmute() {
    if (!muted_) return;
    muted_ = false;
    if (audio) audio->ExactUnmute();
}

// ---- Notifications of the kit (raised on the main thread) ----

void AdsManager::Subscribe() {
    // Needs mediation to be set. The add helper keeps each subscription in subscriptions_, which
    // holds the connection until Unsubscribe clears it.
    auto& m = *mediation;
    auto add = [this](auto& event, auto handler) {
        subscriptions_.push_back(event.Subscribe(handler));
    };
    add(m.onInterstitialReady, [this] { OnInterstitialReady(); });
    add(m.onInterstitialLoadFailed, [this](const AdError& e) { OnInterstitialLoadFailed(e); });
    add(m.onInterstitialOpened, [this] { OnInterstitialOpened(); });
    add(m.onInterstitialShowFailed, [this](const AdError& e) { OnInterstitialShowFailed(e); });
    add(m.onInterstitialClosed, [this] { OnInterstitialClosed(); });
    add(m.onRewardedVideoAvailabilityChanged, [this](bool a) { OnRewardedVideoAvailabilityChanged(a); });
    add(m.onRewardedVideoOpened, [this] { OnRewardedVideoOpened(); });
    add(m.onRewardedVideoRewarded, [this](const std::string& p) { OnRewardedVideoRewarded(p); });
    add(m.onRewardedVideoShowFailed, [this](const AdError& e) { OnRewardedVideoShowFailed(e); });
    add(m.onRewardedVideoClosed, [this] { OnRewardedVideoClosed(); });
    add(m.onBannerLoaded, [this] { OnBannerLoaded(); });
    add(m.onBannerLoadFailed, [this](const AdError& e) { OnBannerLoadFailed(e); });
    add(m.onBannerClicked, [this] { OnBannerClicked(); });
}

void AdsManager::Unsubscribe() {
    subscriptions_.clear();  // each ends itself
}

void AdsManager::OnInterstitialReady() { eng::Log::Info("<color=lime>Interstitial ready</color>"); }

void AdsManager::OnInterstitialLoadFailed(const AdError& error) {
    eng::Log::Info("<color=orange>Interstitial load failed</color> {}", error.ToString());
}

void AdsManager::OnInterstitialOpened() { eng::Log::Info("Interstitial opened"); }

void AdsManager::OnInterstitialShowFailed(const AdError& error) {
    eng::Log::Warning("Interstitial show failed {}", error.ToString());
    // A failure that arrives while no interstitial is showing is just logged; otherwise a listener
    // could get a completion it did not wait for.
    if (showing_ != Showing::Interstitial) return;
    // The screen that asked must not wait for an ad that never comes: it ended, as far as the game goes.
    OnInterstitialClosed();
}

// Ends an interstitial, both when it closed and when its show failed. showing_ is reset and the
// sound restored before the event, so a listener that calls ShowAd from its handler is not refused
// as if an ad were still up.
void AdsManager::OnInterstitialClosed() {
    eng::Log::Info("Interstitial closed");
    showing_ = Showing::Nothing;
    Unmute();
    if (mediation) mediation->LoadInterstitial();
    InterstitialAdCompleted.Invoke(true);
}

void AdsManager::OnRewardedVideoAvailabilityChanged(bool available) {
    eng::Log::Info("Rewarded video available: {}", available);
}

void AdsManager::OnRewardedVideoOpened() { eng::Log::Info("Rewarded video opened"); }

// Just records the reward; AdCompleted waits for OnRewardedVideoClosed, so listeners hear of it
// once the video has closed.
void AdsManager::OnRewardedVideoRewarded(const std::string& placementName) {
    eng::Log::Info("<color=lime>Rewarded video rewarded</color> {}", placementName);
    rewardedVideoSuccess = true;
}

// Unlike a failed interstitial, which counts as ended, a failed video reports false, so it does
// not pass as earned.
void AdsManager::OnRewardedVideoShowFailed(const AdError& error) {
    eng::Log::Warning("Rewarded video show failed {}", error.ToString());
    if (showing_ != Showing::RewardedVideo) return;
    showing_ = Showing::Nothing;
    Unmute();
    rewardedVideoSuccess = false;
    AdCompleted.Invoke(false);
}

// Reports the flag that ShowAd cleared and OnRewardedVideoRewarded may have set; a video closed
// with no reward reported gives false. No reload is requested here, unlike after an interstitial.
void AdsManager::OnRewardedVideoClosed() {
    eng::Log::Info("Rewarded video closed, rewarded: {}", rewardedVideoSuccess);
    showing_ = Showing::Nothing;
    Unmute();
    AdCompleted.Invoke(rewardedVideoSuccess);
}

void AdsManager::OnBannerLoaded() { eng::Log::Info("Banner loaded"); }

void AdsManager::OnBannerLoadFailed(const AdError& error) { eng::Log::Info("Banner load failed {}", error.ToString()); }

void AdsManager::OnBannerClicked() { eng::Log::Info("Banner clicked"); }

}  // namespace game
