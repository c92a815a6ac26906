#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace eng {

Scheduler::Scheduler() {
    constexpr size_t kRoom = 256;
    for (auto* list : {&frameWaits_, &secondWaits_, &conditionWaits_, &endOfFrameWaits_, &fixedWaits_, &batch_, &kept_})
        list->reserve(kRoom);
    invokes_.reserve(64);
    retired_.reserve(kRoom);
}
namespace {
constexpr double kTimeEpsilon = 1e-9;
}

std::shared_ptr<detail::RoutineTask> Scheduler::Start(Component& owner, Routine routine, std::string name,
                                                      std::shared_ptr<void> callable) {
    if (!routine.valid()) return nullptr;
    const void* closure = routine.handle().promise().closure;
    if (closure && closure != callable.get()) {
        Log::Error("Routine '{}' was made by a capturing lambda that is already gone: pass the lambda itself "
                   "to StartCoroutine",
                   name);
        return nullptr;
    }
    auto task = std::allocate_shared<detail::RoutineTask>(detail::PoolAllocator<detail::RoutineTask>{});
    task->owner = &owner;
    task->name = std::move(name);
    task->callable = std::move(callable);
    task->root = std::move(routine);
    task->root.handle().promise().task = task.get();
    owner.routines_.push_back(task);
    Resume(task.get(), task->root.handle());
    return task;
}

void Scheduler::Stop(const std::shared_ptr<detail::RoutineTask>& task) { StopTask(task.get()); }

void Scheduler::StopTask(detail::RoutineTask* task) {
    if (!task || task->finished) return;
    if (task->running) {
        task->stopRequested = true;
        return;
    }
    Finish(task);
}

void Scheduler::Resume(detail::RoutineTask* task, std::coroutine_handle<> leaf) {
    // The task outlives this call even if its owner drops it meanwhile: Finish and the owner's
    // end hand it to retired_, freed only at the end of the frame.
    if (task->finished) return;
    task->running = true;
    leaf.resume();
    task->running = false;
    if (task->root.done() || task->stopRequested) Finish(task);
}

void Scheduler::Finish(detail::RoutineTask* task) {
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
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& t) { return t.get() == task; });
        if (it != list.end()) {
            retired_.push_back(std::move(*it));  // waits may still name it: freed by ReleaseFinished
            list.erase(it);
        }
    }
    task->owner = nullptr;
    task->root.Reset();  // destroys the whole chain of nested frames
    task->callable.reset();
}

void Scheduler::Retire(std::shared_ptr<detail::RoutineTask> task) {
    if (!task) return;
    task->owner = nullptr;
    if (!task->finished && !task->running) {
        task->finished = true;
        task->root.Reset();
        task->callable.reset();
    } else if (task->running) {
        task->stopRequested = true;
    }
    retired_.push_back(std::move(task));
}

void Scheduler::ReleaseFinished() {
    if (retired_.empty()) return;
    // Only tasks no longer running can go; their waits leave every list first.
    auto gone = [](const Wait& w) { return w.task->finished; };
    for (auto* list : {&frameWaits_, &secondWaits_, &conditionWaits_, &endOfFrameWaits_, &fixedWaits_})
        std::erase_if(*list, gone);
    std::erase_if(retired_, [](const std::shared_ptr<detail::RoutineTask>& t) { return !t->running; });
}

std::coroutine_handle<> Scheduler::Settle(const Wait& w) {
    Routine::Handle dead;
    for (Routine::Handle f = w.leaf; f; f = f.promise().parent)
        if (f.promise().ownerBound && !f.promise().owner) dead = f;
    if (!dead) return w.leaf;
    if (Routine::Handle parent = dead.promise().parent) return parent;  // the nested frame goes with the await
    StopTask(w.task);
    return nullptr;
}

void Scheduler::ResumeWait(const Wait& w) {
    if (w.task->finished) return;  // its frames are gone
    if (auto h = Settle(w)) Resume(w.task, h);
}

void Scheduler::Register(std::vector<Wait>& list, Routine::Handle h, Wait w) {
    detail::RoutineTask* raw = h.promise().task;
    if (!raw) return;
    if (raw->finished) return;
    w.task = raw;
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
    batch.swap(batch_);
    batch.swap(list);  // waits begun during this pass go to the next one; `list` keeps a buffer
    for (auto& w : batch)
        if (!w.task->finished) ResumeWait(w);
    batch.clear();
    batch_.swap(batch);
}

void Scheduler::ResumeFixedUpdateWaits() { ResumeAll(fixedWaits_); }
template <typename Due>
void Scheduler::ResumeDue(std::vector<Wait>& list, Due&& due) {
    // The pass works on a batch; waits begun meanwhile go into the emptied list and follow the
    // kept ones, so each kind resumes in the order its waits began. Buffers are reused.
    std::vector<Wait> batch, kept;
    batch.swap(batch_);
    kept.swap(kept_);
    batch.swap(list);
    for (auto& w : batch) {
        if (w.task->finished) continue;
        if (due(w))
            ResumeWait(w);
        else
            kept.push_back(std::move(w));
    }
    if (!kept.empty()) {  // (with none kept, the new waits are already in order in `list`)
        for (auto& w : list) kept.push_back(std::move(w));
        list.clear();
        list.swap(kept);
    }
    batch.clear();
    batch_.swap(batch);
    kept_.swap(kept);
}

void Scheduler::ResumeFrameWaits() {
    // A frame wait resumes in the next frame's pass, never in the frame in which it began.
    ResumeDue(frameWaits_, [this](const Wait& w) { return w.frame < frame_; });
}
void Scheduler::ResumeEndOfFrameWaits() { ResumeAll(endOfFrameWaits_); }

void Scheduler::ResumeSecondWaits(double scaledTime, double realTime) {
    ResumeDue(secondWaits_, [&](const Wait& w) {
        const double now = w.realtime ? realTime : scaledTime;
        return now + kTimeEpsilon >= w.until;
    });
}

void Scheduler::ResumeConditionWaits() {
    ResumeDue(conditionWaits_, [this](const Wait& w) {
        // A condition of a frame whose object is gone is never asked: the wait settles instead.
        if (Settle(w) != w.leaf) return true;  // (Settle may have stopped the task: then nothing resumes)
        try {
            return (*w.condition)();
        } catch (const std::exception& e) {
            Log::Error("Routine '{}': its wait condition threw: {}", w.task->name, e.what());
            StopTask(w.task);
            return false;
        }
    });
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
        // Moved out for the call (which may add invokes and move the vector), and back after.
        auto fn = std::move(invokes_[i].fn);
        const bool repeat = invokes_[i].repeat > 0;
        if (repeat)
            invokes_[i].due += invokes_[i].repeat;
        else
            invokes_[i].cancelled = true;
        try {
            if (fn) fn();
        } catch (const std::exception& e) {
            Log::Error("Invoke '{}' threw: {}", invokes_[i].name, e.what());
        }
        if (repeat && !invokes_[i].fn) invokes_[i].fn = std::move(fn);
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
    retired_.clear();
    frameWaits_.clear();
    secondWaits_.clear();
    conditionWaits_.clear();
    endOfFrameWaits_.clear();
    fixedWaits_.clear();
    invokes_.clear();
}

}  // namespace eng
