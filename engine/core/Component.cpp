/*
 * Implements the part of a component's life that reaches beyond itself: enabling, coroutines and
 * delayed calls. SetEnabled keeps the OnEnable and OnDisable callbacks paired. Coroutines and
 * invokes are passed to the current Engine's scheduler with this component as their owner, and
 * routines_ holds the tasks that belong to it. Most calls reach for the owning object or the
 * current engine without a check, so both must exist by then.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace eng {

Component::~Component() {
    // Normally every routine was stopped before: any left is handed to the scheduler, since waits
    // may still name it.
    if (routines_.empty()) return;
    // The engine may already be gone at shutdown; the tasks are then simply released with
    // routines_.
    if (Engine* engine = Engine::CurrentOrNull())
        for (auto& t : routines_) engine->scheduler().Retire(std::move(t));
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->tag == tag; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

// Before Awake, after destruction or on an inactive object only the flag changes and no callback
// runs. enabledCalled_ records whether OnEnable has run without its OnDisable, so neither is
// called twice in a row.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!awoken_ || destroyed_ || !gameObject_->activeInHierarchy()) return;
    if (on && !enabledCalled_) {
        // Set before the callback, so that an OnEnable which disables the component again still
        // gets its OnDisable.
        enabledCalled_ = true;
        OnEnable();
        // Checked again because OnEnable may have disabled or destroyed the component; one that
        // has already started is not queued a second time.
        if (!started_ && enabled_ && !destroyed_) Engine::Current().QueueStart(*this);
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine, std::string name) {
    return StartKept(std::move(routine), std::move(name), nullptr);
}

RoutineHandle Component::StartKept(Routine routine, std::string name, std::shared_ptr<void> callable) {
    ENG_CHECK_MAIN_THREAD();
    // Only the object's activity counts, not enabled_: a disabled component on an active object
    // can still start routines. A refusal logs a warning and returns an empty handle.
    if (!gameObject_->activeInHierarchy() || destroyed_) {
        Log::Warning("Routine '{}' couldn't be started because the object '{}' is inactive", name, gameObject_->name);
        return {};
    }
    auto task = Engine::Current().scheduler().Start(*this, std::move(routine), std::move(name), std::move(callable));
    return RoutineHandle(task);
}

void Component::StopCoroutine(const std::string& name) {
    // Loops over a copy, so the iteration stays valid if stopping a task changes routines_. Tasks
    // sharing the name are all stopped.
    auto copy = routines_;
    for (auto& t : copy)
        if (t->name == name) Engine::Current().scheduler().Stop(t);
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    // The handle does not keep its task alive; if the task is gone, lock gives null and nothing
    // happens.
    if (auto t = handle.task().lock()) Engine::Current().scheduler().Stop(t);
}

void Component::StopAllCoroutines() {
    auto copy = routines_;
    for (auto& t : copy) Engine::Current().scheduler().Stop(t);
}

void Component::Invoke(std::function<void()> fn, float delaySeconds, std::string name) {
    ENG_CHECK_MAIN_THREAD();
    auto& s = Engine::Current().scheduler();
    // The due time is absolute on the scaled clock: at 12.0 with a delay of 0.5 it is 12.5. A
    // repeat of 0.0 marks a single call.
    s.AddInvoke(*this, std::move(fn), Engine::Current().scaledTime() + delaySeconds, 0.0, std::move(name));
}

void Component::InvokeRepeating(std::function<void()> fn, float delaySeconds, float repeatSeconds, std::string name) {
    // Refused because Invoke uses a repeat of 0 for a call that runs once.
    if (repeatSeconds <= 0.0f) {
        Log::Error("InvokeRepeating '{}': the repeat time must be above 0 (got {})", name, repeatSeconds);
        return;
    }
    auto& s = Engine::Current().scheduler();
    s.AddInvoke(*this, std::move(fn), Engine::Current().scaledTime() + delaySeconds, repeatSeconds, std::move(name));
}

// A null name selects this component's invokes whatever they are called; the overloads with a name
// pass its address to narrow the choice.
void Component::CancelInvoke() { Engine::Current().scheduler().CancelInvokes(*this, nullptr); }
void Component::CancelInvoke(const std::string& name) { Engine::Current().scheduler().CancelInvokes(*this, &name); }
bool Component::IsInvoking() const { return Engine::Current().scheduler().IsInvoking(*this, nullptr); }
bool Component::IsInvoking(const std::string& name) const {
    return Engine::Current().scheduler().IsInvoking(*this, &name);
}

}  // namespace eng
