#pragma once
// The advertising mediation kit as the game sees it: start-up, consent, interstitials, rewarded
// videos, the banner and their notifications. Notifications are raised on the main thread.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "platform/ads/AdError.h"
#include "platform/ads/BannerPosition.h"
#include "platform/ads/BannerSize.h"

namespace platform {

class AdMediation {
public:
    virtual ~AdMediation() = default;

    // Starts the kit with the application key (8 lowercase hex characters) and the ad units
    // (AdUnit identifiers) it should serve; rewarded videos then load by themselves.
    virtual void Init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    // The user's consent to personalised ads; takes effect at once.
    virtual void SetConsent(bool consent) = 0;
    // When on, ads are not offered while the device is offline.
    virtual void ShouldTrackNetworkState(bool track) = 0;
    // The app went to (true) or came back from (false) the background.
    virtual void OnApplicationPause(bool paused) = 0;

    // Asks for one interstitial (ignored while one is loading or ready).
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    // Shows the ready interstitial; opened/closed or show-failed notifications follow.
    virtual void ShowInterstitial(const std::string& placementName) = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    // Shows a rewarded video; opened, rewarded (only when watched to the end) and closed, or show-failed, follow.
    virtual void ShowRewardedVideo(const std::string& placementName) = 0;

    // Requests a banner; it is displayed when loaded.
    virtual void LoadBanner(BannerSize size, BannerPosition position, const std::string& placementName) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;

    // ---- Notifications ----
    eng::Event<> onInterstitialReady;
    eng::Event<const AdError&> onInterstitialLoadFailed;
    eng::Event<> onInterstitialOpened;
    eng::Event<const AdError&> onInterstitialShowFailed;
    eng::Event<> onInterstitialClosed;

    eng::Event<bool> onRewardedVideoAvailabilityChanged;
    eng::Event<> onRewardedVideoOpened;
    eng::Event<const std::string&> onRewardedVideoRewarded;  // the placement name
    eng::Event<const AdError&> onRewardedVideoShowFailed;
    eng::Event<> onRewardedVideoClosed;

    eng::Event<> onBannerLoaded;
    eng::Event<const AdError&> onBannerLoadFailed;
    eng::Event<> onBannerClicked;
};

}  // namespace platform
