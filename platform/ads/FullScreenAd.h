#pragma once
// One full-screen ad on screen: a countdown of real seconds, then an end card that closes itself.
// Closing before the countdown is over means the ad was not watched to the end.
#include <string>

#include "platform/ads/FullScreenAdView.h"

namespace platform {

class FullScreenAd {
public:
    enum class Phase {
        Hidden = 0,   // nothing on screen
        Playing = 1,  // the countdown runs
        Ended = 2,    // watched to the end; the end card waits for close or closes itself
    };
    // What one Tick changed.
    struct Step {
        bool countdownChanged = false;  // the shown number or the phase moved: redraw
        bool reachedEnd = false;        // the countdown finished in this tick
        bool closedItself = false;      // the end card ran out in this tick; the ad is hidden now
    };

    // Puts an ad on screen (replacing any).
    void Begin(AdFormat format, std::string placement, int creative, float seconds, float endCardSeconds,
               float closeDelay = 0.0f);
    // Stops (true) or restarts (false) the countdown while the ad stays on screen.
    void Hold(bool held);
    // Advances by real seconds (nothing while hidden).
    Step Tick(float seconds);
    // The close button: hides the ad (whether or not it is closable yet; the kit checks). Returns
    // true when it had been watched to the end.
    bool Close();

    Phase phase() const { return phase_; }
    bool showing() const { return phase_ != Phase::Hidden; }
    bool watchedToEnd() const { return phase_ == Phase::Ended; }
    FullScreenAdView view() const;

private:
    static int SecondsLeft(float duration, float elapsed);
    Phase phase_ = Phase::Hidden;
    FullScreenAdView view_;
    float endCardSeconds_ = 0;
};

}  // namespace platform
