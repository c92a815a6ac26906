#pragma once
// A weak handle to a running tween: configure it right after starting it, stop it, ask about it.
//   Tween::ScaleTo(button, glm::vec3(1), 0.5f).SetEase(Ease::OutBack).OnComplete([this] { ... });
// Every call is safe after the tween ended (it does nothing).
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace eng {

namespace detail {
struct TweenState;
}

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    // The easing of the tween's progress (Linear unless set).
    TweenHandle& SetEase(Ease ease);
    // Called once when the tween reaches its end; not called when it is replaced, killed
    // without completing, or its target is destroyed.
    TweenHandle& OnComplete(std::function<void()> fn);
    // For punches: oscillations over the duration (default 6). Ignored by other kinds.
    TweenHandle& SetVibrato(int oscillations);
    // Stops the tween where it stands, or (complete) puts the target on its end value and calls OnComplete.
    void Kill(bool complete = false);
    // True until the tween ended, was replaced or killed, or its target was destroyed.
    bool isRunning() const;

private:
    std::weak_ptr<detail::TweenState> state_;
};

}  // namespace eng
