/*
 * Supplies pooled memory for coroutine frames and the control transfer between routines. A nested
 * routine starts when it is awaited, and its final suspend jumps back to the routine that awaited
 * it. The timed, frame and condition waits instead hand their handle to the current engine's
 * scheduler, which resumes it later.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ENG_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ENG_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ENG_POISON(p, n) ((void)(p), (void)(n))
#define ENG_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace eng {

namespace detail {
namespace {
// Blocks in classes of 16 bytes up to 4 KiB (as tight as the heap packs them); a free block holds
// the next free one of its class.
constexpr size_t kGrain = 16, kClasses = 256;
void* g_free[kClasses] = {};
// Rounds up to whole grains: 17 to 32 bytes give class 2, and size 0 still gets class 1.
size_t ClassOf(size_t size) { return size <= kGrain ? 1 : (size + kGrain - 1) / kGrain; }
}  // namespace

void* PoolAllocate(size_t size) {
    const size_t c = ClassOf(size);
    // The table ends at class 255, so sizes above 4080 bytes bypass the pool. PoolFree must get
    // the same size to make the same choice.
    if (c >= kClasses) return ::operator new(size);
    if (void* p = g_free[c]) {
        ENG_UNPOISON(p, c * kGrain);
        g_free[c] = *static_cast<void**>(p);
        return p;
    }
    return ::operator new(c * kGrain);
}

void PoolFree(void* p, size_t size) {
    if (!p) return;
    const size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    *static_cast<void**>(p) = g_free[c];
    g_free[c] = p;
    // A freed frame read or written again is still caught in sanitizer builds.
    ENG_POISON(static_cast<std::byte*>(p) + sizeof(void*), c * kGrain - sizeof(void*));
}

}  // namespace detail

bool RoutineHandle::isRunning() const {
    // The lock fails once the task is gone, which also counts as not running.
    auto t = task_.lock();
    return t && !t->finished;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto next = h.promise().continuation;
    // Without an awaiting routine, the no-op handle returns control to whoever resumed this one.
    if (next) return next;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().continuation = parent;
    child.promise().parent = parent;
    // The child takes over the task pointer, so a wait deep in a nest still leads to the started
    // routine.
    child.promise().task = parent.promise().task;
    return child;
}

void Routine::NestedAwaiter::await_resume() const {
    // An exception stored by the child surfaces here, inside the awaiting routine.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        Reset();
        // Ownership moves with the handle; the source must be emptied, or both destructors would
        // destroy the same frame.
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
    // The scheduler gets a pointer to the condition inside this awaiter, which is valid only while
    // the suspended frame exists.
    Engine::Current().scheduler().WaitCondition(h, &condition_);
}

}  // namespace eng
