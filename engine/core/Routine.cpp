#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"

namespace eng {

bool RoutineHandle::isRunning() const {
    auto t = task_.lock();
    return t && !t->finished;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto next = h.promise().continuation;
    if (next) return next;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().continuation = parent;
    child.promise().task = parent.promise().task;
    return child;
}

void Routine::NestedAwaiter::await_resume() const {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        Reset();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

void Routine::Reset() {
    if (h_) h_.destroy();
    h_ = {};
}

void WaitForSeconds::await_suspend(Routine::Handle h) {
    Engine::Current().scheduler().WaitSeconds(h, seconds_, false);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) {
    Engine::Current().scheduler().WaitSeconds(h, seconds_, true);
}
void NextFrame::await_suspend(Routine::Handle h) { Engine::Current().scheduler().WaitFrame(h); }
void WaitForEndOfFrame::await_suspend(Routine::Handle h) { Engine::Current().scheduler().WaitEndOfFrame(h); }
void WaitForFixedUpdate::await_suspend(Routine::Handle h) { Engine::Current().scheduler().WaitFixedUpdate(h); }
void WaitUntil::await_suspend(Routine::Handle h) {
    Engine::Current().scheduler().WaitCondition(h, &condition_);
}

}  // namespace eng
