#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
Engine* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

Engine::Engine(EngineConfig config) : config_(config) {
    previous_ = g_current;
    g_current = this;
    Time::deltaTime = Time::unscaledDeltaTime = 0.0f;
    Time::time = Time::unscaledTime = Time::fixedTime = Time::realtimeSinceStartup = 0.0f;
    Time::timeScale = 1.0f;
    Time::fixedDeltaTime = 0.02f;
    Time::frameCount = 0;
    Time::inFixedStep = false;
    Random::InitState(config_.seed);
    MainThread::Clear();
    sceneManager_ = std::make_unique<SceneManager>(*this);
    lastWall_ = std::chrono::steady_clock::now();
}

Engine::~Engine() {
    sceneManager_->UnloadAll();
    scheduler_.Clear();
    // Services go in the reverse order of their creation.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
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

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

void Engine::AddService(std::type_index type, std::unique_ptr<EngineService> service) {
    serviceOrder_.push_back(service.get());
    services_.emplace(type, std::move(service));
}

std::vector<EngineService*> Engine::SortedServices() const {
    std::vector<EngineService*> list = serviceOrder_;
    std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->order() < b->order(); });
    return list;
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
    realTime_ += dt;
    const double unscaled = std::min(dt, static_cast<double>(Time::maximumDeltaTime));
    const double scale = std::max(0.0f, Time::timeScale);
    const double scaled = unscaled * scale;
    unscaledTime_ += unscaled;
    time_ += scaled;
    fixedAccumulator_ += scaled;
    Time::unscaledDeltaTime = static_cast<float>(unscaled);
    Time::deltaTime = static_cast<float>(scaled);
    Time::time = static_cast<float>(time_);
    Time::unscaledTime = static_cast<float>(unscaledTime_);
    Time::realtimeSinceStartup = static_cast<float>(realTime_);
    ++Time::frameCount;
    scheduler_.SetClock(time_, realTime_, Time::frameCount);
}

void Engine::Frame() {
    AdvanceClock();
    const auto services = SortedServices();
    for (auto* s : services) s->OnReadInput();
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
    for (auto* s : SortedServices()) s->OnRender();
    scheduler_.ResumeEndOfFrameWaits();
    for (auto* s : SortedServices()) s->OnEndOfFrame();
    ApplyDestroys();
    sceneManager_->ApplyPendingLoads();
    CompactLists();
}

void Engine::RunStarts() {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStarts_);
    std::vector<Ref<Component>> waiting;
    for (auto& ref : batch) {
        Component* c = ref.get();
        if (!c || c->started_ || c->destroyed_) continue;
        if (c->awoken_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        } else {
            waiting.push_back(ref);
        }
    }
    // Components waiting for activation keep their place ahead of the ones queued meanwhile.
    waiting.insert(waiting.end(), pendingStarts_.begin(), pendingStarts_.end());
    pendingStarts_.swap(waiting);
}

void Engine::RunFixedSteps() {
    const double scaledFrameDt = Time::deltaTime;
    const auto services = SortedServices();
    for (;;) {
        const double step = Time::fixedDeltaTime;
        if (step <= 0 || fixedAccumulator_ + kTimeEpsilon < step) break;
        fixedAccumulator_ -= step;
        fixedTime_ += step;
        Time::inFixedStep = true;
        Time::deltaTime = static_cast<float>(step);
        Time::fixedTime = static_cast<float>(fixedTime_);
        ForEachUpdatable(fixedUpdates_, [](Component& c) { c.FixedUpdate(); });
        for (auto* s : services) s->OnFixedStep(static_cast<float>(step));
        scheduler_.ResumeFixedUpdateWaits();
        Time::inFixedStep = false;
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    Time::deltaTime = static_cast<float>(scaledFrameDt);
}

template <typename Fn>
void Engine::ForEachUpdatable(std::vector<Component*>& list, Fn&& fn) {
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->enabled_ || c->destroyed_ || !c->gameObject_->activeInHierarchy_) continue;
        fn(*c);
        // The base implementations flag that a component has no such call: drop it from the list.
        if (&list == &updates_ && c->noUpdate_) {
            list[i] = nullptr;
            c->updateSlot_ = -1;
            ++nulledSlots_;
        } else if (&list == &fixedUpdates_ && c->noFixedUpdate_) {
            list[i] = nullptr;
            c->fixedSlot_ = -1;
            ++nulledSlots_;
        } else if (&list == &lateUpdates_ && c->noLateUpdate_) {
            list[i] = nullptr;
            c->lateSlot_ = -1;
            ++nulledSlots_;
        }
    }
}

void Engine::CompactLists() {
    if (nulledSlots_ < 256) return;
    auto compact = [](std::vector<Component*>& list, int Component::*slot) {
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r)
            if (list[r]) {
                list[w] = list[r];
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
    c.updateSlot_ = static_cast<int>(updates_.size());
    updates_.push_back(&c);
    c.fixedSlot_ = static_cast<int>(fixedUpdates_.size());
    fixedUpdates_.push_back(&c);
    c.lateSlot_ = static_cast<int>(lateUpdates_.size());
    lateUpdates_.push_back(&c);
}

void Engine::Unregister(Component& c) {
    auto drop = [&](std::vector<Component*>& list, int& slot) {
        if (slot >= 0 && slot < static_cast<int>(list.size()) && list[slot] == &c) {
            list[slot] = nullptr;
            ++nulledSlots_;
        }
        slot = -1;
    };
    drop(updates_, c.updateSlot_);
    drop(fixedUpdates_, c.fixedSlot_);
    drop(lateUpdates_, c.lateSlot_);
}

void Engine::QueueStart(Component& c) { pendingStarts_.emplace_back(&c); }

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
    if (buildDepth_ <= 0 || --buildDepth_ > 0) return;
    std::vector<Ref<Component>> batch;
    batch.swap(buildWake_);
    for (auto& ref : batch)
        if (Component* c = ref.get()) c->buildPending_ = false;
    for (auto& ref : batch) {
        Component* c = ref.get();
        if (c && c->gameObject_->activeInHierarchy_) WakeComponent(*c);
    }
}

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
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    for (auto& ref : comps)
        if (Component* c = ref.get(); c && c->gameObject_->activeInHierarchy_) WakeComponent(*c);
}

void Engine::MarkForDestroy(GameObject& o, float delaySeconds) {
    if (delaySeconds <= 0) o.destroying_ = true;
    pendingDestroys_.push_back({Ref<Object>(&o), false, time_ + std::max(0.0f, delaySeconds)});
}

void Engine::MarkForDestroy(Component& c) { pendingDestroys_.push_back({Ref<Object>(&c), true, time_}); }

void Engine::ApplyDestroys() {
    // OnDestroy may destroy more: repeat until nothing due is left.
    for (int round = 0; round < 64; ++round) {
        std::vector<PendingDestroy> due, later;
        for (auto& p : pendingDestroys_) {
            if (!p.target) continue;
            (time_ + kTimeEpsilon >= p.dueTime ? due : later).push_back(p);
        }
        pendingDestroys_.swap(later);
        if (due.empty()) return;
        for (auto& p : due) {
            Object* target = p.target.get();
            if (!target) continue;
            if (p.isComponent)
                DestroyComponentNow(static_cast<Component&>(*target));
            else
                DestroyNow(static_cast<GameObject&>(*target));
        }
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
    if (!self) return;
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
    if (it != list.end()) list.erase(it);
}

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
    paused_ = paused;
    ForEachComponent([paused](Component& c) { c.OnApplicationPause(paused); }, true);
}

}  // namespace eng
