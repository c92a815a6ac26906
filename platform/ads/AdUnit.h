#pragma once
// The mediation kit's identifiers of the three ad kinds (what ShowAd and IsAdLoaded take as adType).
namespace platform {

struct AdUnit {
    static constexpr const char* RewardedVideo = "rewardedVideo";
    static constexpr const char* Interstitial = "interstitial";
    static constexpr const char* Banner = "banner";
};

}  // namespace platform
