/*
 * Keeps the registry of scene builders and the list of loaded scenes, and carries out loads and
 * unloads. Game code's requests are only queued; ApplyPendingLoads later works through them in
 * order, while LoadNow builds at once but only between frames. Both end in Build, which unloads
 * the old scenes for a Single load, runs the builder and then lets the engine finish the new
 * objects. The persistent scene is held apart from the loaded list, so Single loads leave it
 * alone. While a builder runs, building_ redirects new root objects into its scene.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MemoryPolicy.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"

namespace eng {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    // Until a scene is loaded, new objects go into an empty, untitled scene.
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
    active_ = scenes_.back().get();
}

SceneManager::~SceneManager() = default;

// ---- static access ----

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    auto& self = Engine::Current().scenes();
    // An entry that matches by index or by name is removed, so one call can replace two:
    // registering (2, "A") drops both (2, "B") and (5, "A").
    std::erase_if(self.registry_, [&](const Entry& e) {
        if (e.buildIndex == buildIndex || e.name == name) {
            Log::Warning("Scene '{}' (build index {}) registered again; the new builder replaces it", e.name,
                         e.buildIndex);
            return true;
        }
        return false;
    });
    self.registry_.push_back({buildIndex, std::move(name), std::move(builder)});
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    auto& self = Engine::Current().scenes();
    self.Queue(self.FindEntry(buildIndex), buildIndex, {}, mode, nullptr);
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto& self = Engine::Current().scenes();
    // The index -1 is only a filler here; Queue needs the index or name just for its error
    // message.
    self.Queue(self.FindEntry(name), -1, name, mode, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto& self = Engine::Current().scenes();
    auto op = std::make_shared<AsyncOperation>();
    const Entry* e = self.FindEntry(buildIndex);
    self.Queue(e, buildIndex, {}, mode, op);
    // Queue drops the operation of an unknown scene, so null tells the caller that there is
    // nothing to wait for.
    return e ? op : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto& self = Engine::Current().scenes();
    auto op = std::make_shared<AsyncOperation>();
    const Entry* e = self.FindEntry(name);
    self.Queue(e, -1, name, mode, op);
    return e ? op : nullptr;
}

void SceneManager::UnloadScene(const std::string& name) {
    auto& self = Engine::Current().scenes();
    // The null entry marks this as an unload, and the mode goes unread. Whether the scene is
    // loaded is checked only when the request is applied.
    self.pending_.push_back({nullptr, LoadSceneMode::Single, nullptr, name});
}

Scene& SceneManager::GetActiveScene() { return Engine::Current().scenes().active(); }

bool SceneManager::SetActiveScene(Scene& scene) {
    auto& self = Engine::Current().scenes();
    // Only scenes in the loaded list qualify, so the persistent scene is refused as well.
    for (auto& s : self.scenes_)
        if (s.get() == &scene) {
            self.active_ = &scene;
            return true;
        }
    Log::Error("SetActiveScene: '{}' is not loaded", scene.name());
    return false;
}

int SceneManager::sceneCount() { return static_cast<int>(Engine::Current().scenes().scenes_.size()); }

Scene* SceneManager::GetSceneAt(int index) {
    auto& list = Engine::Current().scenes().scenes_;
    // The index is a position in load order, not a build index, and it shifts when an earlier
    // scene is unloaded.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[index].get();
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    // With an additive load the same scene can be present twice; the one loaded first is returned.
    for (auto& s : Engine::Current().scenes().scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Engine::Current().scenes().registry_.size());
}

std::vector<SceneManager::RegisteredScene> SceneManager::GetRegisteredScenes() {
    std::vector<RegisteredScene> out;
    for (auto& e : Engine::Current().scenes().registry_) out.push_back({e.buildIndex, e.name});
    // The registry is in order of registration, so the copy is sorted.
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.buildIndex < b.buildIndex; });
    return out;
}

// ---- engine side ----

const SceneManager::Entry* SceneManager::FindEntry(int buildIndex) const {
    for (auto& e : registry_)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

const SceneManager::Entry* SceneManager::FindEntry(const std::string& name) const {
    for (auto& e : registry_)
        if (e.name == name) return &e;
    return nullptr;
}

void SceneManager::Queue(const Entry* entry, int index, const std::string& name, LoadSceneMode mode,
                         std::shared_ptr<AsyncOperation> op) {
    if (!entry) {
        if (name.empty())
            Log::Error("Scene with build index {} couldn't be loaded: no such scene is registered", index);
        else
            Log::Error("Scene '{}' couldn't be loaded: no such scene is registered", name);
        return;
    }
    pending_.push_back({entry, mode, std::move(op), {}});
}

bool SceneManager::LoadNow(int buildIndex, LoadSceneMode mode) {
    ENG_CHECK_MAIN_THREAD();
    // Refused before the lookup, so inside a frame even an unknown scene reports the frame error.
    if (RefuseInFrame()) return false;
    const Entry* e = FindEntry(buildIndex);
    if (!e) {
        Log::Error("Scene with build index {} couldn't be loaded: no such scene is registered", buildIndex);
        return false;
    }
    Build(*e, mode);
    return true;
}

bool SceneManager::LoadNow(const std::string& name, LoadSceneMode mode) {
    ENG_CHECK_MAIN_THREAD();
    if (RefuseInFrame()) return false;
    const Entry* e = FindEntry(name);
    if (!e) {
        Log::Error("Scene '{}' couldn't be loaded: no such scene is registered", name);
        return false;
    }
    Build(*e, mode);
    return true;
}

bool SceneManager::RefuseInFrame() const {
    if (!engine_.inFrame()) return false;
    Log::Error("A scene can only be built at once between frames; inside a frame use SceneManager::LoadScene");
    return true;
}

void SceneManager::ApplyPendingLoads() {
    std::vector<Pending> batch;
    // Taking the batch out first means that requests made by builders or callbacks land in the
    // emptied queue and wait for the next call, and the loop never walks a vector that is growing.
    batch.swap(pending_);
    for (auto& p : batch) {
        if (!p.entry) {
            Scene* s = GetSceneByName(p.unloadName);
            if (s)
                Unload(*s);
            else
                Log::Warning("UnloadScene: '{}' is not loaded", p.unloadName);
            continue;
        }
        Build(*p.entry, p.mode);
        if (p.operation) {
            // Both fields are set before the callback, so it already sees a finished operation.
            p.operation->progress = 1.0f;
            p.operation->isDone = true;
            if (p.operation->completed) p.operation->completed();
        }
    }
}

namespace {
// This thread's CPU time, s: load costs read the same on a busy machine as on a quiet one.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
}  // namespace

void SceneManager::Build(const Entry& entry, LoadSceneMode mode) {
    const Entry copy = entry;  // the builder may register scenes and move the registry
    // Taken before the unloading below, so the logged times include tearing down the old scenes.
    const double wallStart = Log::SecondsSinceStart(), cpuStart = ThreadCpuSeconds();
    if (mode == LoadSceneMode::Single) {
        while (!scenes_.empty()) Unload(*scenes_.front());
    }
    scenes_.push_back(std::make_unique<Scene>(copy.name, copy.buildIndex));
    Scene* scene = scenes_.back().get();
    // An additive load leaves the active scene as it is, unless there is none.
    if (mode == LoadSceneMode::Single || !active_) active_ = scene;
    // Saved rather than cleared afterwards, so a build started inside another builder hands the
    // target back to the outer scene.
    Scene* outer = building_;
    building_ = scene;
    engine_.BeginBuild();
    copy.builder(*scene);
    // Restored before EndBuild, so roots created in Awake or OnEnable no longer go to this scene
    // by way of building_; after an additive load they go to the active scene.
    building_ = outer;
    engine_.EndBuild();  // every Awake / OnEnable of the scene, before any Start
    MemoryPolicy::ReleaseFreeMemory();  // what the last scene and the build's temporaries left free
    Log::Info("Scene '{}' loaded in {:.1f} ms ({:.1f} ms CPU)", copy.name, (Log::SecondsSinceStart() - wallStart) * 1e3,
              (ThreadCpuSeconds() - cpuStart) * 1e3);
}

void SceneManager::Unload(Scene& scene) {
    // Cleared first, so callbacks run by the destruction see isLoaded() as false, although the
    // scene is still listed.
    scene.loaded_ = false;
    // Destroy the roots one by one: callbacks may create or remove objects meanwhile.
    while (!scene.roots_.empty()) {
        GameObject* root = scene.roots_.front().get();
        engine_.DestroyNow(*root);
        // The front is erased only if it is still the same object, because the destruction may
        // already have changed the list.
        if (!scene.roots_.empty() && scene.roots_.front().get() == root) scene.roots_.erase(scene.roots_.begin());
    }
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &scene; });
    if (it == scenes_.end()) return;
    // Held until the function returns, so the scene outlives its list entry and can still be
    // compared with active_. The caller's reference is dead afterwards.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    // The longest-loaded remaining scene takes over, or none.
    if (active_ == owned.get()) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

Scene& SceneManager::active() {
    // Unloading the last scene leaves no active one, so an empty scene is made on demand and
    // callers get a valid reference.
    if (!active_) {
        scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
        active_ = scenes_.back().get();
    }
    return *active_;
}

Scene& SceneManager::target() { return building_ ? *building_ : active(); }

void SceneManager::UnloadAll() {
    // Queued requests are dropped, so none of them is applied after the shutdown.
    pending_.clear();
    while (!scenes_.empty()) Unload(*scenes_.front());
    active_ = nullptr;
    // The persistent scene's roots go last and the scene object itself stays, so persistent()
    // remains valid.
    while (!persistent_->roots_.empty()) {
        GameObject* root = persistent_->roots_.front().get();
        engine_.DestroyNow(*root);
        if (!persistent_->roots_.empty() && persistent_->roots_.front().get() == root)
            persistent_->roots_.erase(persistent_->roots_.begin());
    }
}

void SceneManager::MoveToPersistent(GameObject& root) {
    Scene* from = root.scene();
    if (!from || from == persistent_.get()) return;
    std::unique_ptr<GameObject> owned = TakeRoot(root);
    // A child object isn't in its scene's root list, so nothing is moved for it.
    if (!owned) return;
    persistent_->roots_.push_back(std::move(owned));
    // Every object stores its own scene pointer, so the whole tree is updated, with an explicit
    // stack in place of recursion.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene_ = persistent_.get();
        for (auto& c : o->children_) stack.push_back(c.get());
    }
}

// The caller becomes the owner: dropping the result destroys the object. Its scene pointer still
// names the old scene, so the caller must update it, as MoveToPersistent does.
std::unique_ptr<GameObject> SceneManager::TakeRoot(GameObject& root) {
    Scene* scene = root.scene();
    if (!scene) return nullptr;
    auto& list = scene->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &root; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

}  // namespace eng
