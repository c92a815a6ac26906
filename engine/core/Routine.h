#pragma once
// Routines: C++20 coroutines that wait on game time, real time, frames, the end of the frame,
// the fixed step or a condition, and may await other routines (nested, run at once).
//
//   Routine Pinata::BlinkThenBurst() {
//       co_await WaitForSeconds(2.0f);   // scaled game time
//       co_await NextFrame();
//       co_await OtherRoutine();         // nested: runs now, this one resumes when it ends
//   }
//   StartCoroutine(BlinkThenBurst(), "BlinkThenBurst");
#include <coroutine>
#include <exception>
#include <functional>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/SmallPool.h"

namespace eng {

class Component;
class Routine;

namespace detail {
struct RoutineTask;
// The frame being allocated on this thread, so a routine can tell its own parameters (inside the
// frame) from objects it only refers to.
struct FrameRange {
    static inline thread_local const std::byte* begin = nullptr;
    static inline thread_local size_t size = 0;
    static bool Holds(const void* p) {
        auto* b = static_cast<const std::byte*>(p);
        return begin && b >= begin && b < begin + size;
    }
};
// A capturing lambda's closure type: copyable but never assignable. Its captures die with it.
template <typename T>
constexpr bool kLooksLikeClosure = std::is_class_v<T> && std::is_copy_constructible_v<T> &&
                                   !std::is_copy_assignable_v<T> && !std::is_empty_v<T>;
}

// What StartCoroutine returns: a weak handle to the running routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineTask> task) : task_(std::move(task)) {}
    // True while the routine has neither finished nor been stopped.
    bool isRunning() const;
    const std::weak_ptr<detail::RoutineTask>& task() const { return task_; }

private:
    std::weak_ptr<detail::RoutineTask> task_;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
        Handle parent;                         // the same, typed
        detail::RoutineTask* task = nullptr;   // the started routine this frame belongs to
        std::exception_ptr error;
        // A routine that is a member of an engine object (or takes one first) ends with that object.
        Ref<Object> owner;
        bool ownerBound = false;
        // The capturing lambda this routine runs in, when it was made by one.
        const void* closure = nullptr;

        promise_type() = default;
        template <typename Self, typename... Rest>
        explicit promise_type(Self& self, Rest&...) {
            using Plain = std::remove_cvref_t<Self>;  // g++ 12 deduces Self as a reference here
            if constexpr (std::is_base_of_v<Object, Plain>) {
                owner = Ref<Object>(const_cast<Object*>(static_cast<const Object*>(&self)));
                ownerBound = true;
            } else if constexpr (detail::kLooksLikeClosure<Plain>) {
                if (!detail::FrameRange::Holds(&self)) closure = &self;  // not a by-value parameter
            }
        }
        static void* operator new(size_t size) {
            void* p = detail::PoolAllocate(size);
            detail::FrameRange::begin = static_cast<const std::byte*>(p);
            detail::FrameRange::size = size;
            return p;
        }
        static void operator delete(void* p, size_t size) { detail::PoolFree(p, size); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    // Awaiting a routine runs it nested: at once, up to its first wait.
    struct NestedAwaiter {
        explicit NestedAwaiter(Handle child) : child(child) {}
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
        Handle child;
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }
    void Reset();

    NestedAwaiter operator co_await() && { return NestedAwaiter(h_); }
    NestedAwaiter operator co_await() & { return NestedAwaiter(h_); }

private:
    Handle h_;
};

// ---- Awaitables. Each has a written constructor (g++ 12 coroutine workaround). ----

// Waits this many seconds of scaled game time; stands still at time scale 0.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    float seconds_;
};

// Waits this many seconds of the clock's real time, whatever the time scale.
class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    float seconds_;
};

// Waits one frame: resumes in the next frame's frame-wait pass.
class NextFrame {
public:
    NextFrame() {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after rendering (the next frame's end when begun in that pass).
class WaitForEndOfFrame {
public:
    WaitForEndOfFrame() {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes after the next physics step.
class WaitForFixedUpdate {
public:
    WaitForFixedUpdate() {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds; otherwise checks it once per frame in the
// condition pass and resumes there when it holds.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool await_ready() const { return condition_ && condition_(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    std::function<bool()> condition_;
};

// The opposite of WaitUntil: waits while the condition holds.
class WaitWhile {
public:
    explicit WaitWhile(std::function<bool()> condition)
        : until_([c = std::move(condition)] { return !c(); }) {}
    bool await_ready() const { return until_.await_ready(); }
    void await_suspend(Routine::Handle h) { until_.await_suspend(h); }
    void await_resume() const noexcept {}

private:
    WaitUntil until_;
};

}  // namespace eng
