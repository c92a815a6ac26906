/*
 * Drives one world frame by frame and takes its components from waking to being freed. Each frame
 * advances the clock, reads input, runs queued starts and posted work, then does fixed steps,
 * updates, routines, late updates and drawing, and only after that frees what was marked for
 * destruction and applies scene loads. Callbacks may add, disable or destroy almost anything at
 * any moment, so the code walks snapshots of weak references, sets state flags before it calls
 * out, and empties list slots instead of erasing them. The update lists are closed up at the end
 * of a frame, when nothing is walking them.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineDefaults.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
Engine* g_current = nullptr;
// Absorbs rounding in summed times: with a step of 0.02, an accumulator of 0.0199999995 still
// counts as a full step instead of slipping to the next frame.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

Engine::Engine(EngineConfig config) : config_(config) {
    // Engines nest like a stack: the destructor puts this one back, so an inner engine must be
    // destroyed before the outer one.
    previous_ = g_current;
    g_current = this;
    Time::deltaTime = Time::unscaledDeltaTime = 0.0f;
    Time::time = Time::unscaledTime = Time::fixedTime = Time::realtimeSinceStartup = 0.0f;
    Time::timeScale = 1.0f;
    Time::fixedDeltaTime = 0.02f;
    Time::frameCount = 0;
    Time::inFixedStep = false;
    Time::maximumDeltaTime = 0.1f;
    EngineDefaults::ResetAll();  // physics, screen, render and audio settings of the last engine go
    Random::InitState(config_.seed);
    MainThread::Adopt();
    MainThread::Clear();
    sceneManager_ = std::make_unique<SceneManager>(*this);
    // Taken last, so the time spent constructing is not counted in the first wall-clock frame.
    lastWall_ = std::chrono::steady_clock::now();
}

Engine::~Engine() {
    // Scenes go first, while the services exist and this engine is still the current one, because
    // component callbacks may use both.
    sceneManager_->UnloadAll();
    scheduler_.Clear();
    // Services go in the reverse order of their creation.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
        // The order list holds plain pointers, so the owning map entry is found by address;
        // erasing it is what destroys the service.
        for (auto s = services_.begin(); s != services_.end(); ++s)
            if (s->second.get() == *it) {
                services_.erase(s);
                break;
            }
    }
    services_.clear();
    MainThread::Clear();
    g_current = previous_;
}

namespace {
std::vector<EngineDefaults::Reset>& Resets() {
    // A local static is built on first use, so modules can register from their own static
    // initialisers whatever order those run in.
    static std::vector<EngineDefaults::Reset> resets;
    return resets;
}
}  // namespace

bool EngineDefaults::Add(Reset reset) {
    auto& list = Resets();
    // Null is dropped here, which lets ResetAll call each entry unchecked.
    if (reset && std::find(list.begin(), list.end(), reset) == list.end()) list.push_back(reset);
    return true;
}

void EngineDefaults::ResetAll() {
    for (Reset r : Resets()) r();
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

void Engine::AddService(std::type_index type, std::unique_ptr<EngineService> service) {
    serviceOrder_.push_back(service.get());
    services_.emplace(type, std::move(service));
    // Sorted afresh from creation order, and stably, so services with equal order keep the order
    // they were made in: orders 0, 100, 0 run as first, third, second.
    sortedServices_ = serviceOrder_;
    std::stable_sort(sortedServices_.begin(), sortedServices_.end(),
                     [](auto* a, auto* b) { return a->order() < b->order(); });
}

const std::vector<EngineService*>& Engine::PassServices() {
    // All passes share this buffer, so the returned reference is good only until the next call. A
    // service made during a pass gets its first hook in a later one.
    passServices_.assign(sortedServices_.begin(), sortedServices_.end());  // keeps its capacity
    return passServices_;
}

void Engine::AdvanceClock() {
    double dt;
    if (config_.frameDt) {
        dt = *config_.frameDt;
    } else {
        auto now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<double>(now - lastWall_).count();
        lastWall_ = now;
    }
    // A frame time that is not a finite, non-negative number would stall the fixed steps forever.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    // Real time takes the whole frame, while the other clocks take the capped one. With dt 0.5, a
    // cap of 0.1 and a time scale of 0.5, real time gains 0.5, unscaled time 0.1 and scaled time
    // 0.05.
    realTime_ += dt;
    const double cap = std::isfinite(Time::maximumDeltaTime) ? Time::maximumDeltaTime : 0.1;
    const double unscaled = std::min(dt, cap);
    // A negative or non-finite scale counts as 0, so it stops scaled time instead of turning it
    // back.
    const double scale = std::isfinite(Time::timeScale) ? std::max(0.0f, Time::timeScale) : 0.0;
    const double scaled = unscaled * scale;
    unscaledTime_ += unscaled;
    time_ += scaled;
    fixedAccumulator_ += scaled;
    Time::unscaledDeltaTime = static_cast<float>(unscaled);
    Time::deltaTime = static_cast<float>(scaled);
    // The totals are kept in double and only published as float, so float rounding does not build
    // up from frame to frame.
    Time::time = static_cast<float>(time_);
    Time::unscaledTime = static_cast<float>(unscaledTime_);
    Time::realtimeSinceStartup = static_cast<float>(realTime_);
    ++Time::frameCount;
    scheduler_.SetClock(time_, realTime_, Time::frameCount);
}

void Engine::Frame() {
    ENG_CHECK_MAIN_THREAD();
    inFrame_ = true;
    AdvanceClock();
    for (auto* s : PassServices()) s->OnReadInput();
    // Starts come before the fixed steps and updates, so a component started here gets both in
    // this same frame. One that is queued later in the frame waits for the next.
    RunStarts();
    MainThread::RunPosted();
    RunFixedSteps();
    ForEachUpdatable(updates_, [](Component& c) { c.Update(); });
    scheduler_.SetClock(time_, realTime_, Time::frameCount);
    scheduler_.ResumeFrameWaits();
    scheduler_.ResumeSecondWaits(time_, realTime_);
    scheduler_.ResumeConditionWaits();
    scheduler_.RunDueInvokes(time_);
    ForEachUpdatable(lateUpdates_, [](Component& c) { c.LateUpdate(); });
    // Tweens (order < 0) still move the game; what draws (order >= 0) cannot touch its randomness.
    for (auto* s : PassServices()) {
        Random::SetDrawing(s->order() >= 0);
        s->OnRender();
    }
    Random::SetDrawing(false);
    scheduler_.ResumeEndOfFrameWaits();
    for (auto* s : PassServices()) s->OnEndOfFrame();
    ApplyDestroys();
    inFrame_ = false;  // the frame's own loads go through the frame order here
    sceneManager_->ApplyPendingLoads();
    // Moves entries and rewrites their slots, so it must stay outside every walk of the update
    // lists.
    CompactLists();
    scheduler_.ReleaseFinished();
}

void Engine::RunStarts() {
    // Only components that woke active and enabled are queued (an inactive or disabled one is
    // queued again when it wakes or is enabled), so switched-off objects cost nothing here.
    if (pendingStarts_.empty()) return;
    std::vector<Ref<Component>> batch;  // the reused buffer, moved in and back out
    batch.swap(startBatch_);
    // The queue now holds the empty spare buffer, so whatever a Start call queues lands there and
    // waits for the next frame.
    batch.swap(pendingStarts_);
    for (auto& ref : batch) {
        Component* c = ref.get();
        if (!c) continue;
        // Cleared before the checks, so a component skipped here as inactive can be queued again
        // when it wakes.
        c->startQueued_ = false;
        if (c->started_ || c->destroyed_) continue;
        if (c->awoken_ && c->isActiveAndEnabled()) {
            // Set before the call, so disabling and enabling again inside Start cannot queue a
            // second Start.
            c->started_ = true;
            c->Start();
        }
    }
    batch.clear();
    startBatch_.swap(batch);
}

void Engine::RunFixedSteps() {
    const double scaledFrameDt = Time::deltaTime;
    const auto& services = PassServices();
    for (;;) {
        // Read again on each pass, since a callback may change it. A zero, negative, NaN or
        // infinite step ends the loop. An accumulator of 0.05 with a step of 0.02 gives two steps
        // and carries 0.01 over to the next frame.
        const double step = Time::fixedDeltaTime;
        if (!(step > 0) || !std::isfinite(step) || fixedAccumulator_ + kTimeEpsilon < step) break;
        fixedAccumulator_ -= step;
        fixedTime_ += step;
        Time::inFixedStep = true;
        // Code inside a step sees the step length as deltaTime; the frame's own value is put back
        // after the loop.
        Time::deltaTime = static_cast<float>(step);
        Time::fixedTime = static_cast<float>(fixedTime_);
        ForEachUpdatable(fixedUpdates_, [](Component& c) { c.FixedUpdate(); });
        for (auto* s : services) s->OnFixedStep(static_cast<float>(step));
        scheduler_.ResumeFixedUpdateWaits();
        Time::inFixedStep = false;
    }
    // The tolerance can let a step take slightly more than was there, leaving a tiny negative
    // rest.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    Time::deltaTime = static_cast<float>(scaledFrameDt);
}

template <typename Fn>
void Engine::ForEachUpdatable(std::vector<Component*>& list, Fn&& fn) {
    const size_t count = list.size();  // components added meanwhile wait for their Start anyway
    // Walks by index because a callback may add components and reallocate the list. The state is
    // checked just before each call, so a component disabled or removed earlier in the pass is
    // skipped.
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->enabled_ || c->destroyed_ || !c->gameObject_->activeInHierarchy_) continue;
        fn(*c);
    }
}

void Engine::CompactLists() {
    // Counts emptied slots over all three lists together, so the cost of moving entries is paid
    // only now and then.
    if (nulledSlots_ < 256) return;
    auto compact = [](std::vector<Component*>& list, int Component::*slot) {
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r)
            if (list[r]) {
                list[w] = list[r];
                // Each moved component must learn its new index, or Unregister would no longer
                // find it. [A, null, B] becomes [A, B], and B's slot goes from 2 to 1.
                list[w]->*slot = static_cast<int>(w);
                ++w;
            }
        list.resize(w);
    };
    compact(updates_, &Component::updateSlot_);
    compact(fixedUpdates_, &Component::fixedSlot_);
    compact(lateUpdates_, &Component::lateSlot_);
    nulledSlots_ = 0;
}

void Engine::Register(Component& c) {
    // Only the calls the component's type overrides: a base call inside an override stays harmless.
    auto join = [&](std::vector<Component*>& list, int& slot, uint16_t call) {
        // A component that does not join keeps slot -1, which Unregister ignores.
        if (!(c.calls_ & call)) return;
        slot = static_cast<int>(list.size());
        list.push_back(&c);
    };
    join(updates_, c.updateSlot_, detail::kCallUpdate);
    join(fixedUpdates_, c.fixedSlot_, detail::kCallFixedUpdate);
    join(lateUpdates_, c.lateSlot_, detail::kCallLateUpdate);
}

void Engine::Unregister(Component& c) {
    auto drop = [&](std::vector<Component*>& list, int& slot) {
        if (slot >= 0 && slot < static_cast<int>(list.size()) && list[slot] == &c) {
            // Emptied, not erased: erasing would shift the other components' slots and upset a
            // walk in progress.
            list[slot] = nullptr;
            ++nulledSlots_;
        }
        slot = -1;
    };
    drop(updates_, c.updateSlot_);
    drop(fixedUpdates_, c.fixedSlot_);
    drop(lateUpdates_, c.lateSlot_);
}

void Engine::QueueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
    // Only the outermost build wakes anything; an inner end just lowers the depth, and an
    // unmatched one does nothing.
    if (buildDepth_ <= 0 || --buildDepth_ > 0) return;
    std::vector<Ref<Component>> batch;
    batch.swap(buildWake_);
    // All flags are cleared before anything wakes, so an Awake that activates another object of
    // the same build wakes it at once instead of parking it again.
    for (auto& ref : batch)
        if (Component* c = ref.get()) c->buildPending_ = false;
    for (auto& ref : batch) {
        Component* c = ref.get();
        if (c && c->gameObject_->activeInHierarchy_) WakeComponent(*c);
    }
}

// May be called repeatedly: the flags let Awake run once and OnEnable once per enabling. They are
// set before each callback, and the conditions are tested again after it, because Awake or
// OnEnable may disable, deactivate or destroy the component.
void Engine::WakeComponent(Component& c) {
    if (c.destroyed_) return;
    if (c.buildPending_) {
        buildWake_.emplace_back(&c);
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.enabledCalled_ && !c.destroyed_ && c.gameObject_->activeInHierarchy_) {
        c.enabledCalled_ = true;
        c.OnEnable();
    }
    if (!c.started_ && c.enabled_ && !c.destroyed_ && c.gameObject_->activeInHierarchy_) QueueStart(c);
}

void Engine::WakeTree(GameObject& root) {
    if (!root.activeInHierarchy_) return;
    std::vector<Ref<Component>> comps;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_) continue;
        for (auto& c : o->components_) comps.emplace_back(c.get());
        // Children are pushed in reverse so that they pop in list order: a root with children A
        // and B, where A has child A1, gives root, A, A1, B.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    // Callbacks run only after the whole tree has been collected, since they may change it;
    // references to freed components read as null.
    for (auto& ref : comps)
        if (Component* c = ref.get(); c && c->gameObject_->activeInHierarchy_) WakeComponent(*c);
}

void Engine::MarkForDestroy(GameObject& o, float delaySeconds) {
    // A delayed target stays unmarked until it is due. The delay runs on scaled time: 0.5 asked
    // for at time 3.0 falls due at 3.5.
    if (delaySeconds <= 0) o.destroying_ = true;
    pendingDestroys_.push_back({Ref<Object>(&o), false, time_ + std::max(0.0f, delaySeconds)});
}

void Engine::MarkForDestroy(Component& c) { pendingDestroys_.push_back({Ref<Object>(&c), true, time_}); }

void Engine::ApplyDestroys() {
    // OnDestroy may destroy more: repeat until nothing due is left.
    for (int round = 0; round < 64 && !pendingDestroys_.empty(); ++round) {
        std::vector<PendingDestroy> due, later;  // the reused buffers, moved in and back out
        due.swap(dueDestroys_);
        later.swap(laterDestroys_);
        for (auto& p : pendingDestroys_) {
            if (!p.target) continue;
            (time_ + kTimeEpsilon >= p.dueTime ? due : later).push_back(p);
        }
        pendingDestroys_.clear();
        // Entries not yet due go back before any callback runs, so new marks join them and are
        // seen in the next round.
        pendingDestroys_.swap(later);
        laterDestroys_.swap(later);
        if (due.empty()) {
            dueDestroys_.swap(due);
            return;
        }
        for (auto& p : due) {
            Object* target = p.target.get();
            // An earlier entry of this batch may have freed it, for example by destroying its
            // parent.
            if (!target) continue;
            if (p.isComponent)
                DestroyComponentNow(static_cast<Component&>(*target));
            else
                DestroyNow(static_cast<GameObject&>(*target));
        }
        due.clear();
        dueDestroys_.swap(due);
    }
}

void Engine::DisableTree(GameObject& root) {
    std::vector<Ref<Component>> comps;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) comps.emplace_back(c.get());
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    // Routines and delayed calls stop across the whole tree before the first OnDisable runs.
    for (auto& ref : comps)
        if (Component* c = ref.get()) {
            c->StopAllCoroutines();
            scheduler_.CancelInvokes(*c, nullptr);
        }
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (c && c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
}

void Engine::DestroyNow(GameObject& object) {
    Ref<GameObject> self(&object);
    object.destroying_ = true;
    DisableTree(object);
    // A callback may already have freed the object, in which case nothing is left to do.
    if (!self) return;
    // Collected again, because OnDisable may have added or moved components and children.
    std::vector<Ref<Component>> comps;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroying_ = true;
        for (auto& c : o->components_) comps.emplace_back(c.get());
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c || c->destroyed_) continue;
        c->destroyed_ = true;
        // A component that never woke gets no OnDestroy.
        if (c->awoken_) c->OnDestroy();
    }
    for (auto& ref : comps)
        if (Component* c = ref.get()) {
            c->StopAllCoroutines();  // routines started during OnDisable/OnDestroy
            scheduler_.CancelInvokes(*c, nullptr);
            Unregister(*c);
        }
    if (!self) return;
    // Detach from wherever it is now (a callback may have moved it) and free the tree.
    std::unique_ptr<GameObject> owned;
    if (GameObject* parent = object.parent_) {
        auto& list = parent->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
        if (it != list.end()) {
            owned = std::move(*it);
            list.erase(it);
        }
    } else {
        owned = sceneManager_->TakeRoot(object);
    }
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    c.StopAllCoroutines();
    scheduler_.CancelInvokes(c, nullptr);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    c.destroyed_ = true;
    if (c.awoken_) c.OnDestroy();
    c.StopAllCoroutines();
    Unregister(c);
    auto& list = c.gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    // Erasing the entry gives up ownership, so c must not be used after this.
    if (it != list.end()) list.erase(it);
}

// Collects first and calls afterwards, so fn may change the scenes. With activeOnly an inactive
// object hides its whole subtree, but disabled components on active objects are still visited.
void Engine::ForEachComponent(const std::function<void(Component&)>& fn, bool activeOnly) {
    std::vector<Ref<Component>> comps;
    auto visit = [&](Scene& scene) {
        std::vector<GameObject*> stack;
        for (auto it = scene.roots_.rbegin(); it != scene.roots_.rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (activeOnly && !o->activeInHierarchy_) continue;
            for (auto& c : o->components_) comps.emplace_back(c.get());
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
        }
    };
    for (auto& scene : sceneManager_->loaded()) visit(*scene);
    visit(sceneManager_->persistent());
    for (auto& ref : comps)
        if (Component* c = ref.get()) fn(*c);
}

void Engine::SetApplicationPaused(bool paused) {
    // Set before the calls, so callbacks that ask applicationPaused() get the new state.
    paused_ = paused;
    ForEachComponent([paused](Component& c) { c.OnApplicationPause(paused); }, true);
}

}  // namespace eng
