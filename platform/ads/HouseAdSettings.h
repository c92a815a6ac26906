#pragma once
// How the house ad kit behaves: load times, fill and failure rates (tests set them), and how
// long its ads run. Times are real seconds.
#include <cstdint>

namespace platform {

struct HouseAdSettings {
    float loadSeconds = 1.0f;          // an interstitial or rewarded video load takes this long
    float bannerLoadSeconds = 0.5f;    // a banner load
    float retrySeconds = 5.0f;         // the kit retries a failed load after this long
    float fillRate = 1.0f;             // chance that a load finds an ad (else NoFill)
    float loadFailureRate = 0.0f;      // chance that a load fails outright (LoadFailed)
    float showFailureRate = 0.0f;      // chance that a show fails (ShowFailed)
    float interstitialSeconds = 5.0f;  // countdown of an interstitial
    float rewardedSeconds = 15.0f;     // a rewarded video must run this long to earn its reward
    float endCardSeconds = 2.0f;       // after the countdown the ad closes itself after this long
    // An interstitial's close button shows after this long (docs/ads.md says why 3 s); a rewarded
    // video can be left at any time, for no reward.
    float interstitialCloseDelaySeconds = 3.0f;
    int creativeCount = 4;             // house creatives rotated through (0 .. creativeCount-1)
    uint64_t seed = 7;                 // the kit's own random stream (fill and failure draws)
};

}  // namespace platform
