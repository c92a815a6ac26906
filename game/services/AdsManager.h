#pragma once
// The one component that talks to the advertising mediation kit: starts it, says whether an ad
// is ready, shows ads with the game's audio muted, and reports outcomes through AdCompleted
// (rewarded videos) and InterstitialAdCompleted. One per application run.
//
// ShowAd returns whether a completion event will follow. It returns false, and raises nothing,
// when the device is offline, when the ad asked for is not ready, while another ad is on
// screen, and for the banner; the caller then goes on at once. Once it returned true an event
// always comes: an interstitial the kit fails to show counts as ended (InterstitialAdCompleted(true)
// at once), a rewarded video that fails to show raises AdCompleted(false).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/services/AdAudio.h"
#include "game/services/AdPlacement.h"

namespace platform {
class AdMediation;
struct AdError;
}  // namespace platform

namespace game {

class AdsManager : public eng::Component {
public:
    // The live manager (the first one created).
    static inline eng::Ref<AdsManager> instance;
    // Marketing mode asked for at launch (the --marketing command line); the scene that makes the
    // manager copies it into isMarketing.
    static inline bool marketingLaunch = false;

    // ---- Scene settings ----
    bool isMarketing = false;         // marketing mode: no banner, every ad "succeeds" at once unseen
    std::string appKey = "6a1f0c3e";  // the kit's application key (8 lowercase hex characters; a build setting)
    std::unique_ptr<AdAudio> audio;   // mutes the game around ads; none at Awake: the live AudioManager
    platform::AdMediation* mediation = nullptr;  // the kit to use; none: platform::AdKit::Current() at Awake

    // ---- State ----
    AdPlacement lastAdPlacement = AdPlacement::None;  // placement of the last rewarded video shown
    bool rewardedVideoSuccess = false;                // the kit granted the reward of the video now playing
    bool adsConsent = false;                          // consent to personalised ads, passed to the kit

    // A rewarded video ended: true when its reward was earned.
    eng::Event<bool> AdCompleted;
    // An interstitial ended (always true).
    eng::Event<bool> InterstitialAdCompleted;

    // True when a live manager is in marketing mode.
    static bool IsMarketing();
    const std::string& GetAppKey() const { return appKey; }

    // Interstitial: one is ready; rewarded video: one is available; any other kind: true. In
    // marketing mode every ad counts as ready (it succeeds at once, unseen).
    bool IsAdLoaded(const std::string& adType) const;
    // True while the device has no network connection (ShowAd then shows nothing and raises
    // nothing; the reward screens keep their buttons and open no popup).
    static bool IsOffline();
    // Shows an ad of this kind (platform::AdUnit); see the header comment for what follows.
    bool ShowAd(const std::string& adType, AdPlacement placement);
    // Stores the consent and hands it to the kit at once.
    void SetConsent(bool value);
    // Hides and destroys the banner.
    void HideBanner();

    // True for a second manager that switched itself off.
    bool isDuplicate() const { return duplicate_; }
    // True while an ad this manager showed is on screen.
    bool adOnScreen() const { return showing_ != Showing::Nothing; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    enum class Showing { Nothing, Interstitial, RewardedVideo };
    void Subscribe();
    void Unsubscribe();
    void Mute();
    void Unmute();
    void LogPlacementEvent(AdPlacement placement);

    void OnInterstitialReady();
    void OnInterstitialLoadFailed(const platform::AdError& error);
    void OnInterstitialOpened();
    void OnInterstitialShowFailed(const platform::AdError& error);
    void OnInterstitialClosed();
    void OnRewardedVideoAvailabilityChanged(bool available);
    void OnRewardedVideoOpened();
    void OnRewardedVideoRewarded(const std::string& placementName);
    void OnRewardedVideoShowFailed(const platform::AdError& error);
    void OnRewardedVideoClosed();
    void OnBannerLoaded();
    void OnBannerLoadFailed(const platform::AdError& error);
    void OnBannerClicked();

    bool duplicate_ = false;
    bool muted_ = false;
    Showing showing_ = Showing::Nothing;
    std::vector<eng::Subscription> subscriptions_;
};

}  // namespace game
