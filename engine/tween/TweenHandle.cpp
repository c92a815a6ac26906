/*
 * Each call locks the weak pointer and acts only on a state that still exists and isn't marked
 * finished, so a late call through an old handle changes nothing.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenState.h"

namespace eng {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto s = state_.lock(); s && !s->finished) s->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (auto s = state_.lock(); s && !s->finished) s->onComplete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::SetVibrato(int oscillations) {
    // Zero and negative counts become 1.
    if (auto s = state_.lock(); s && !s->finished) s->vibrato = oscillations > 0 ? oscillations : 1;
    return *this;
}

void TweenHandle::Kill(bool complete) {
    auto s = state_.lock();
    if (!s || s->finished) return;
    // Set before the callback runs, so a Kill made from inside it returns early.
    s->finished = true;
    if (!complete || !s->target) return;
    s->Apply(1.0f);
    if (s->onComplete) {
        auto fn = std::move(s->onComplete);
        fn();
    }
}

bool TweenHandle::isRunning() const {
    auto s = state_.lock();
    return s && !s->finished && s->target;
}

}  // namespace eng
