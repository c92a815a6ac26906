/*
 * Runs one full-screen ad as a small state machine over phase_ and view_. Begin fills the view and
 * starts Playing, Tick counts down to Ended and then runs the end card, and Close returns to
 * Hidden from either phase. Callers read each change from the returned Step and draw from a copy
 * of the view.
 */
#include "platform/ads/FullScreenAd.h"

#include <algorithm>
#include <cmath>

namespace platform {

int FullScreenAd::SecondsLeft(float duration, float elapsed) {
    // A small tolerance, so 1/60 s frames that sum to 5 s show 0 and not a stray 1.
    return std::max(0, static_cast<int>(std::ceil(duration - elapsed - 1e-4f)));
}

void FullScreenAd::Begin(AdFormat format, std::string placement, int creative, float seconds, float endCardSeconds,
                         float closeDelay) {
    view_ = {};
    view_.visible = true;
    view_.format = format;
    view_.placement = std::move(placement);
    view_.creative = creative;
    view_.duration = std::max(0.0f, seconds);
    view_.secondsLeft = SecondsLeft(view_.duration, 0);
    // The duration is floored at zero first because std::clamp needs ordered bounds. A 3 s delay
    // on a 2 s ad becomes 2 s.
    view_.closeDelay = std::clamp(closeDelay, 0.0f, view_.duration);
    endCardSeconds_ = std::max(0.0f, endCardSeconds);
    phase_ = Phase::Playing;
}

FullScreenAd::Step FullScreenAd::Tick(float seconds) {
    Step step;
    if (phase_ == Phase::Hidden || view_.held) return step;
    seconds = std::max(0.0f, seconds);
    if (phase_ == Phase::Playing) {
        view_.elapsed = std::min(view_.duration, view_.elapsed + seconds);
        int left = SecondsLeft(view_.duration, view_.elapsed);
        // For a 5 s ad, 0.5 s elapsed still shows 5, while 1 s shows 4 and counts as a change.
        step.countdownChanged = left != view_.secondsLeft;
        view_.secondsLeft = left;
        if (view_.elapsed >= view_.duration - 1e-4f) {
            view_.elapsed = view_.duration;
            view_.secondsLeft = 0;
            view_.watchedToEnd = true;
            view_.endCardLeft = endCardSeconds_;
            phase_ = Phase::Ended;
            step.reachedEnd = step.countdownChanged = true;
        }
        return step;  // the end card starts counting from the next tick
    }
    view_.endCardLeft -= seconds;
    if (view_.endCardLeft <= 1e-4f) {
        Close();
        step.closedItself = step.countdownChanged = true;
    }
    return step;
}

// Only a running countdown can be held; the end card keeps its own timer going.
void FullScreenAd::Hold(bool held) { view_.held = held && phase_ == Phase::Playing; }

// The phase is read before it is reset, so closing a hidden ad returns false. The view keeps its
// watchedToEnd until the next Begin.
bool FullScreenAd::Close() {
    bool watched = phase_ == Phase::Ended;
    phase_ = Phase::Hidden;
    view_.visible = false;
    view_.endCardLeft = 0;
    view_.held = false;
    return watched;
}

FullScreenAdView FullScreenAd::view() const { return view_; }

}  // namespace platform
