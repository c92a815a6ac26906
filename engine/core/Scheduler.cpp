#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
constexpr double kTimeEpsilon = 1e-9;
}

std::shared_ptr<detail::RoutineTask> Scheduler::Start(Component& owner, Routine routine, std::string name) {
    if (!routine.valid()) return nullptr;
    auto task = std::make_shared<detail::RoutineTask>();
    task->owner = &owner;
    task->name = std::move(name);
    task->root = std::move(routine);
    task->root.handle().promise().task = task.get();
    owner.routines_.push_back(task);
    Resume(task, task->root.handle());
    return task;
}

void Scheduler::Stop(const std::shared_ptr<detail::RoutineTask>& task) {
    if (!task || task->finished) return;
    if (task->running) {
        task->stopRequested = true;
        return;
    }
    Finish(task);
}

void Scheduler::Resume(const std::shared_ptr<detail::RoutineTask>& taskRef, std::coroutine_handle<> leaf) {
    auto task = taskRef;  // keep it alive even if the owner drops it while it runs
    if (task->finished) return;
    task->running = true;
    leaf.resume();
    task->running = false;
    if (task->root.done() || task->stopRequested) Finish(task);
}

void Scheduler::Finish(const std::shared_ptr<detail::RoutineTask>& taskRef) {
    auto task = taskRef;
    if (task->finished) return;
    task->finished = true;
    if (task->root.done()) {
        auto error = task->root.handle().promise().error;
        if (error) {
            std::string what = "unknown exception";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            Log::Error("Routine '{}' ended with an error: {}", task->name, what);
        }
    }
    if (task->owner) {
        auto& list = task->owner->routines_;
        std::erase_if(list, [&](const std::shared_ptr<detail::RoutineTask>& t) { return t == task; });
    }
    task->owner = nullptr;
    task->root.Reset();  // destroys the whole chain of nested frames
}

void Scheduler::Register(std::vector<Wait>& list, Routine::Handle h, Wait w) {
    detail::RoutineTask* raw = h.promise().task;
    if (!raw) return;
    if (raw->finished) return;
    auto task = raw->shared_from_this();
    w.task = std::move(task);
    w.leaf = h;
    list.push_back(std::move(w));
}

void Scheduler::WaitFrame(Routine::Handle h) {
    Wait w;
    w.frame = frame_;
    Register(frameWaits_, h, std::move(w));
}
void Scheduler::WaitSeconds(Routine::Handle h, double seconds, bool realtime) {
    Wait w;
    w.realtime = realtime;
    w.until = (realtime ? realTime_ : scaledTime_) + seconds;
    Register(secondWaits_, h, std::move(w));
}
void Scheduler::WaitCondition(Routine::Handle h, std::function<bool()>* condition) {
    Wait w;
    w.condition = condition;
    Register(conditionWaits_, h, std::move(w));
}
void Scheduler::WaitEndOfFrame(Routine::Handle h) { Register(endOfFrameWaits_, h, {}); }
void Scheduler::WaitFixedUpdate(Routine::Handle h) { Register(fixedWaits_, h, {}); }

void Scheduler::ResumeAll(std::vector<Wait>& list) {
    std::vector<Wait> batch;
    batch.swap(list);  // waits begun during this pass go to the next one
    for (auto& w : batch)
        if (!w.task->finished) Resume(w.task, w.leaf);
}

void Scheduler::ResumeFixedUpdateWaits() { ResumeAll(fixedWaits_); }
void Scheduler::ResumeFrameWaits() {
    // A frame wait resumes in the next frame's pass, never in the frame in which it began.
    std::vector<Wait> batch, kept;
    batch.swap(frameWaits_);
    for (auto& w : batch) {
        if (w.task->finished) continue;
        if (w.frame < frame_)
            Resume(w.task, w.leaf);
        else
            kept.push_back(std::move(w));
    }
    for (auto& w : frameWaits_) kept.push_back(std::move(w));
    frameWaits_.swap(kept);
}
void Scheduler::ResumeEndOfFrameWaits() { ResumeAll(endOfFrameWaits_); }

void Scheduler::ResumeSecondWaits(double scaledTime, double realTime) {
    std::vector<Wait> batch, kept;
    batch.swap(secondWaits_);
    for (auto& w : batch) {
        if (w.task->finished) continue;
        const double now = w.realtime ? realTime : scaledTime;
        if (now + kTimeEpsilon >= w.until)
            Resume(w.task, w.leaf);
        else
            kept.push_back(std::move(w));
    }
    // Older waits first, then the ones begun during this pass: the order in which they began.
    for (auto& w : secondWaits_) kept.push_back(std::move(w));
    secondWaits_.swap(kept);
}

void Scheduler::ResumeConditionWaits() {
    std::vector<Wait> batch, kept;
    batch.swap(conditionWaits_);
    for (auto& w : batch) {
        if (w.task->finished) continue;
        bool holds = false;
        try {
            holds = (*w.condition)();
        } catch (const std::exception& e) {
            Log::Error("Routine '{}': its wait condition threw: {}", w.task->name, e.what());
            Stop(w.task);
            continue;
        }
        if (holds)
            Resume(w.task, w.leaf);
        else
            kept.push_back(std::move(w));
    }
    for (auto& w : conditionWaits_) kept.push_back(std::move(w));
    conditionWaits_.swap(kept);
}

void Scheduler::AddInvoke(Component& owner, std::function<void()> fn, double due, double repeat, std::string name) {
    invokes_.push_back(InvokeEntry{Ref<Component>(owner), &owner, std::move(fn), due, repeat, std::move(name)});
}

void Scheduler::CancelInvokes(const Component& owner, const std::string* name) {
    for (auto& e : invokes_)
        if (e.ownerKey == &owner && (!name || e.name == *name)) e.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, const std::string* name) const {
    for (auto& e : invokes_)
        if (!e.cancelled && e.ownerKey == &owner && e.owner && (!name || e.name == *name)) return true;
    return false;
}

void Scheduler::RunDueInvokes(double scaledTime) {
    const size_t count = invokes_.size();  // calls added during this pass run from the next frame on
    for (size_t i = 0; i < count; ++i) {
        if (invokes_[i].cancelled) continue;
        if (!invokes_[i].owner) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (scaledTime + kTimeEpsilon < invokes_[i].due) continue;
        auto fn = invokes_[i].fn;  // the call may add invokes and move the vector
        if (invokes_[i].repeat > 0)
            invokes_[i].due += invokes_[i].repeat;
        else
            invokes_[i].cancelled = true;
        try {
            if (fn) fn();
        } catch (const std::exception& e) {
            Log::Error("Invoke '{}' threw: {}", invokes_[i].name, e.what());
        }
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

size_t Scheduler::waitingCount() const {
    auto live = [](const std::vector<Wait>& l) {
        return static_cast<size_t>(std::count_if(l.begin(), l.end(), [](const Wait& w) { return !w.task->finished; }));
    };
    return live(frameWaits_) + live(secondWaits_) + live(conditionWaits_) + live(endOfFrameWaits_) +
           live(fixedWaits_);
}

void Scheduler::Clear() {
    frameWaits_.clear();
    secondWaits_.clear();
    conditionWaits_.clear();
    endOfFrameWaits_.clear();
    fixedWaits_.clear();
    invokes_.clear();
}

}  // namespace eng
