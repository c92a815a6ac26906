#pragma once
// The engine's world: the clock, the frame loop, the scenes, the routine scheduler and the
// services. One engine is current at a time (the app's, or a test's).
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/EngineService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace eng {

class Scene;
class SceneManager;

struct EngineConfig {
    // Fixed frame time in seconds (tests, bots, headless); empty: the steady wall clock.
    std::optional<double> frameDt = 1.0 / 60.0;
    uint64_t seed = 1;
    bool headless = true;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // Runs one whole frame (see docs/frame-order.md).
    void Frame();
    const EngineConfig& config() const { return config_; }
    bool headless() const { return config_.headless; }

    // The service of this type, made on first use.
    template <typename T>
    T& Service() {
        auto it = services_.find(typeid(T));
        if (it != services_.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        AddService(typeid(T), std::move(owned));
        return ref;
    }
    template <typename T>
    T* FindService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Tells every component of every active object that the app went to / came back from the background.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    // Asks the app to quit after this frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    Scheduler& scheduler() { return scheduler_; }
    // Scaled and real seconds since the engine began, in double precision.
    double scaledTime() const { return time_; }
    double realTime() const { return realTime_; }
    SceneManager& scenes() { return *sceneManager_; }

    // True between the start and the end of Frame().
    bool inFrame() const { return inFrame_; }

private:
    // ---- The object model's side (GameObject, Component, Scene, SceneManager, Prefab). ----
    friend class GameObject;
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend GameObject& Instantiate(const struct Prefab&, Transform*);
    friend GameObject& Instantiate(const struct Prefab&, const glm::vec3&, const glm::quat&, Transform*);
    friend class Transform;
    friend void Destroy(GameObject&, float);
    friend void Destroy(Component&);
    // While > 0, new components wait to wake until the build finishes (scene builds, prefabs).
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }
    void Register(Component& c);   // a new component joins the update lists
    void Unregister(Component& c);
    void QueueStart(Component& c);
    void MarkForDestroy(GameObject& o, float delaySeconds);
    void MarkForDestroy(Component& c);
    void ApplyDestroys();
    // Awake and OnEnable for every component of the tree that is now active, depth-first.
    void WakeTree(GameObject& root);
    void DisableTree(GameObject& root);
    void DestroyNow(GameObject& object);  // OnDisable/OnDestroy and free, at once (unloading)
    void DestroyComponentNow(Component& component);
    // Awake (once) and OnEnable for one component whose object is active.
    void WakeComponent(Component& c);
    // Every component of every object in every loaded scene, the persistent one included.
    void ForEachComponent(const std::function<void(Component&)>& fn, bool activeOnly);

    void AddService(std::type_index type, std::unique_ptr<EngineService> service);
    void AdvanceClock();
    void RunStarts();
    void RunFixedSteps();
    template <typename Fn>
    void ForEachUpdatable(std::vector<Component*>& list, Fn&& fn);
    void CompactLists();
    // The services in frame order, copied for one pass (a service may make another meanwhile).
    const std::vector<EngineService*>& PassServices();

    EngineConfig config_;
    Engine* previous_ = nullptr;
    Scheduler scheduler_;
    std::unique_ptr<SceneManager> sceneManager_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::vector<EngineService*> serviceOrder_;   // in creation order
    std::vector<EngineService*> sortedServices_, passServices_;

    std::vector<Component*> updates_, fixedUpdates_, lateUpdates_;
    size_t nulledSlots_ = 0;
    std::vector<Ref<Component>> pendingStarts_, startBatch_;
    struct PendingDestroy {
        Ref<Object> target;
        bool isComponent;
        double dueTime;
    };
    std::vector<PendingDestroy> pendingDestroys_, dueDestroys_, laterDestroys_;

    double time_ = 0, unscaledTime_ = 0, realTime_ = 0, fixedAccumulator_ = 0, fixedTime_ = 0;
    std::chrono::steady_clock::time_point lastWall_;
    int buildDepth_ = 0;
    std::vector<Ref<Component>> buildWake_;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool inFrame_ = false;
};

}  // namespace eng
