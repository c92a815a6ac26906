#pragma once
// What a full-screen ad shows at this moment: drawn by the AdPresenter.
#include <string>

#include "platform/ads/AdFormat.h"

namespace platform {

struct FullScreenAdView {
    bool visible = false;                    // false: the ad is gone, remove the screen
    AdFormat format = AdFormat::Interstitial;
    std::string placement;                   // the placement name the game passed
    int creative = 0;                        // which house creative to show (0.. creativeCount-1)
    float duration = 0;                      // seconds of the countdown
    float elapsed = 0;                       // seconds watched so far (real time)
    int secondsLeft = 0;                     // the countdown's number (whole seconds, rounded up)
    bool watchedToEnd = false;               // the countdown is over (a rewarded video's reward is earned)
    float endCardLeft = 0;                   // seconds until the ad closes itself once watched to the end
    float closeDelay = 0;                    // seconds of the countdown before the close button shows
    bool held = false;                       // the countdown stands still (a rewarded video asking "close?")

    // Whether the close button is offered now.
    bool closable() const { return watchedToEnd || elapsed >= closeDelay - 1e-4f; }

    // 0..1 of the countdown.
    float progress() const { return duration > 0 ? (elapsed < duration ? elapsed / duration : 1.0f) : 1.0f; }
};

}  // namespace platform
