#pragma once
// The routine scheduler and the named delayed calls (Invoke). Owned by the Engine; game code uses
// Component::StartCoroutine / Invoke instead.
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class Component;

namespace detail {
struct RoutineTask : std::enable_shared_from_this<RoutineTask> {
    Component* owner = nullptr;
    std::string name;
    std::shared_ptr<void> callable;  // the lambda the routine runs in, kept alive with it
    Routine root;
    bool running = false;        // inside resume right now
    bool stopRequested = false;  // stop at the next suspension
    bool finished = false;       // ended, stopped or failed: never resumed again
};
}  // namespace detail

class Scheduler {
public:
    // Room for the routines of a busy round, made with the engine: a steady frame never grows it.
    Scheduler();
    enum class WaitKind { Frame, ScaledSeconds, RealSeconds, Condition, EndOfFrame, FixedUpdate };

    // Starts a routine for its owner: runs it at once to its first wait. `callable` is the lambda
    // the routine was made by (kept alive while it runs); a routine made by a capturing lambda
    // that is not kept is refused, since its captures are already gone.
    std::shared_ptr<detail::RoutineTask> Start(Component& owner, Routine routine, std::string name,
                                               std::shared_ptr<void> callable = nullptr);
    // Stops a routine: at once when suspended, at its next wait when running.
    void Stop(const std::shared_ptr<detail::RoutineTask>& task);

    // Registration by the awaitables.
    void WaitFrame(Routine::Handle h);
    void WaitSeconds(Routine::Handle h, double seconds, bool realtime);
    void WaitCondition(Routine::Handle h, std::function<bool()>* condition);
    void WaitEndOfFrame(Routine::Handle h);
    void WaitFixedUpdate(Routine::Handle h);

    // The passes, called by the engine at their places in the frame.
    void ResumeFixedUpdateWaits();
    void ResumeFrameWaits();
    void ResumeSecondWaits(double scaledTime, double realTime);
    void ResumeConditionWaits();
    void ResumeEndOfFrameWaits();

    // ---- Invoke ----
    void AddInvoke(Component& owner, std::function<void()> fn, double due, double repeat, std::string name);
    void CancelInvokes(const Component& owner, const std::string* name);
    bool IsInvoking(const Component& owner, const std::string* name) const;
    void RunDueInvokes(double scaledTime);

    void SetClock(double scaledTime, double realTime, int frame) {
        scaledTime_ = scaledTime;
        realTime_ = realTime;
        frame_ = frame;
    }
    // Routines waiting right now (all kinds).
    size_t waitingCount() const;
    // Frees the routines that ended since the last call, once no wait refers to them (the engine
    // calls it at the end of each frame, outside every pass).
    void ReleaseFinished();
    // A routine whose owner goes away without stopping it: kept until ReleaseFinished.
    void Retire(std::shared_ptr<detail::RoutineTask> task);
    void Clear();

private:
    // Waits point at their task without owning it: an ended task stays in retired_ until
    // ReleaseFinished has dropped the waits that still name it.
    struct Wait {
        detail::RoutineTask* task = nullptr;
        Routine::Handle leaf;
        double until = 0;
        bool realtime = false;
        std::function<bool()>* condition = nullptr;
        int frame = 0;  // the frame in which the wait began
    };
    struct InvokeEntry {
        Ref<Component> owner;
        const Component* ownerKey;
        std::function<void()> fn;
        double due;
        double repeat;  // <= 0: once
        std::string name;
        bool cancelled = false;
    };
    void Register(std::vector<Wait>& list, Routine::Handle h, Wait w);
    void Resume(detail::RoutineTask* task, std::coroutine_handle<> leaf);
    // Where a wait goes on: its own frame, or, when objects owning frames of the chain are gone,
    // the frame that awaited the outermost of them (its await ends there). Null: the task ended.
    std::coroutine_handle<> Settle(const Wait& w);
    // Resumes a wait through Settle.
    void ResumeWait(const Wait& w);
    void Finish(detail::RoutineTask* task);
    void StopTask(detail::RoutineTask* task);
    void ResumeAll(std::vector<Wait>& list);
    template <typename Due>
    void ResumeDue(std::vector<Wait>& list, Due&& due);

    std::vector<Wait> frameWaits_, secondWaits_, conditionWaits_, endOfFrameWaits_, fixedWaits_;
    std::vector<Wait> batch_, kept_;  // reused by the passes so a steady frame allocates nothing
    std::vector<InvokeEntry> invokes_;
    std::vector<std::shared_ptr<detail::RoutineTask>> retired_;  // ended, maybe still named by waits
    double scaledTime_ = 0, realTime_ = 0;
    int frame_ = 0;
};

}  // namespace eng
