#pragma once
// Our own mediation stand-in: it serves house ads (promotional cards for the game's mini-games),
// on the injected clock and the main thread, with no threads of its own. Tick it every frame
// (HouseAdService does). Every notification is raised from Tick, never inside a call to the kit.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/AdPresenter.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/HouseAdSettings.h"

namespace platform {

class HouseAdMediation : public AdMediation {
public:
    explicit HouseAdMediation(HouseAdSettings settings = {});

    // ---- AdMediation ----
    void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
    void SetConsent(bool consent) override { consent_ = consent; }
    void ShouldTrackNetworkState(bool track) override { trackNetwork_ = track; }
    void OnApplicationPause(bool paused) override { paused_ = paused; }
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial(const std::string& placementName) override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(const std::string& placementName) override;
    void LoadBanner(BannerSize size, BannerPosition position, const std::string& placementName) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

    // ---- The house kit ----
    // Advances loads and the ad on screen by real seconds and raises due notifications.
    // Nothing moves while the app is paused.
    void Tick(float realSeconds);
    // The full-screen ad's close button (the player leaves the ad; early for a rewarded video
    // means no reward). The closed notification comes with the next Tick. An interstitial cannot
    // be closed before its close delay: returns false and the ad plays on.
    bool CloseFullScreenAd();
    // A rewarded video's countdown stops while the player is asked whether to leave it (true)
    // and goes on (false). Nothing for other ads.
    void HoldFullScreenAd(bool held);
    // A tap on the banner.
    void ClickBanner();
    // The UI that draws the ads (nullptr: none, ads still run); it is told the current state at once.
    void SetPresenter(AdPresenter* presenter);
    AdPresenter* presenter() const { return presenter_; }
    // Which creative the next ad shows (creatives rotate; screenshots pick one).
    void SetNextCreative(int creative) { nextCreative_ = creative < 0 ? 0 : creative; }
    // Whether the internet can be reached (default: eng::Device's reachability).
    void SetNetworkCheck(std::function<bool()> online);

    HouseAdSettings& settings() { return settings_; }
    bool initialized() const { return initialized_; }
    const std::string& appKey() const { return appKey_; }
    bool consent() const { return consent_; }
    bool tracksNetworkState() const { return trackNetwork_; }
    bool paused() const { return paused_; }
    bool online() const;
    bool showingFullScreen() const { return ad_.showing(); }
    FullScreenAdView fullScreenView() const { return ad_.view(); }
    const BannerView& bannerView() const { return bannerView_; }
    bool bannerLoaded() const { return banner_.state == LoadState::Ready; }
    // Loads started so far (each request and each retry).
    int interstitialLoadsStarted() const { return interstitial_.started; }
    int rewardedLoadsStarted() const { return rewarded_.started; }
    // True when the key is 8 lowercase hexadecimal characters.
    static bool IsValidAppKey(const std::string& key);

private:
    enum class LoadState { None, Loading, Ready, Waiting /* for a retry */ };
    struct Slot {
        LoadState state = LoadState::None;
        float timer = 0;
        int started = 0;
    };
    void StartLoad(Slot& slot, float seconds);
    // Advances a loading slot; returns true when its load ended this tick (error empty: filled).
    bool AdvanceLoad(Slot& slot, float dt, float retrySeconds, AdError& error);
    bool Draw(float chance);  // true with this chance
    void Queue(std::function<void()> notification);
    void BeginFullScreen(AdFormat format, const std::string& placement);
    void FinishFullScreen(AdFormat format);
    bool offeredWhileOffline() const { return !trackNetwork_; }
    void PresentFullScreen();
    void PresentBanner();

    HouseAdSettings settings_;
    eng::RandomStream random_;
    std::function<bool()> online_;
    AdPresenter* presenter_ = nullptr;

    bool initialized_ = false;
    std::string appKey_;
    bool servesRewarded_ = false, servesInterstitial_ = false, servesBanner_ = false;
    bool consent_ = false, trackNetwork_ = false, paused_ = false;

    Slot interstitial_, rewarded_, banner_;
    bool rewardedAvailable_ = false;  // last availability told to the game
    BannerView bannerView_;
    bool bannerWanted_ = false;  // displayed (not hidden) once loaded

    FullScreenAd ad_;
    AdFormat adFormat_ = AdFormat::Interstitial;
    int nextCreative_ = 0;
    std::vector<std::function<void()>> queued_;
};

}  // namespace platform
