#pragma once
// A component: behaviour attached to a GameObject, called by the engine through its life cycle.
// See docs/frame-order.md for when each call comes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class Collision;
class Collider;
class Engine;

namespace detail {
// Which life-cycle and contact calls a component type overrides, found from its type when it is
// added, so the engine calls only those (a base call from an override is harmless).
enum Calls : uint16_t {
    kCallUpdate = 1 << 0,
    kCallFixedUpdate = 1 << 1,
    kCallLateUpdate = 1 << 2,
    kCallCollisionEnter = 1 << 3,
    kCallCollisionStay = 1 << 4,
    kCallCollisionExit = 1 << 5,
    kCallTriggerEnter = 1 << 6,
    kCallTriggerStay = 1 << 7,
    kCallTriggerExit = 1 << 8,
    kCallAll = 0x1ff,
};
template <typename T>
constexpr uint16_t CallsOf();
struct ComponentAccess;
}  // namespace detail

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // The object this component is attached to, and its transform.
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    // The object's name and tag.
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    // Disabling a component stops its Update/FixedUpdate/LateUpdate (not its routines or Invokes).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // ---- Routines: they belong to this component and end with it. ----
    // Runs the routine at once up to its first wait; a name lets StopCoroutine(name) find it.
    // Refused (with a warning) when the object is inactive.
    RoutineHandle StartCoroutine(Routine routine, std::string name = {});
    // Starts a routine made by a lambda, keeping the lambda (and its captures) alive while it runs:
    //   StartCoroutine([this, x]() -> Routine { co_await NextFrame(); Use(x); });
    // (Calling the lambda first, `StartCoroutine([x]() -> Routine {...}())`, is refused: its
    // captures die before the routine runs.)
    template <typename F>
        requires(std::is_invocable_r_v<Routine, std::decay_t<F>&> && !std::is_same_v<std::decay_t<F>, Routine>)
    RoutineHandle StartCoroutine(F&& makeRoutine, std::string name = {}) {
        auto kept = std::make_shared<std::decay_t<F>>(std::forward<F>(makeRoutine));
        Routine routine = (*kept)();
        return StartKept(std::move(routine), std::move(name), std::move(kept));
    }
    void StopCoroutine(const std::string& name);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // ---- Named delayed calls, on scaled time; they go on while the object is inactive. ----
    void Invoke(std::function<void()> fn, float delaySeconds, std::string name = {});
    void InvokeRepeating(std::function<void()> fn, float delaySeconds, float repeatSeconds, std::string name = {});
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

    // ---- Life cycle (override what you need). ----
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Only components whose type overrides these are called; the base versions do nothing.
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    // Contacts reach every component of the collider's object and of its body's object.
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }

private:
    RoutineHandle StartKept(Routine routine, std::string name, std::shared_ptr<void> callable);
    friend class GameObject;
    friend class Engine;
    friend class Scheduler;
    friend struct detail::ComponentAccess;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;      // OnDestroy ran (or the object is being torn down)
    bool buildPending_ = false;   // attached during a scene build or prefab; wakes when it ends
    bool startQueued_ = false;    // waiting in the engine's start queue
    uint16_t calls_ = detail::kCallAll;  // detail::Calls this component's type overrides
    int updateSlot_ = -1, fixedSlot_ = -1, lateSlot_ = -1;
    std::vector<std::shared_ptr<detail::RoutineTask>> routines_;
};

namespace detail {
// A call counts as overridden when the type (or a base between it and Component) declares it. A
// declaration we cannot see (a private override) counts as overridden: it is then called, harmlessly.
template <typename Sig>
using BaseCall = Sig Component::*;
#define ENG_DETAIL_OVERRIDES(T, NAME, SIG) \
    []() constexpr {                         \
        if constexpr (requires { &T::NAME; })  \
            return !std::is_same_v<decltype(&T::NAME), BaseCall<SIG>>; \
        else                                 \
            return true;                     \
    }()
template <typename T>
constexpr uint16_t CallsOf() {
    uint16_t m = 0;
    if (ENG_DETAIL_OVERRIDES(T, Update, void())) m |= kCallUpdate;
    if (ENG_DETAIL_OVERRIDES(T, FixedUpdate, void())) m |= kCallFixedUpdate;
    if (ENG_DETAIL_OVERRIDES(T, LateUpdate, void())) m |= kCallLateUpdate;
    if (ENG_DETAIL_OVERRIDES(T, OnCollisionEnter, void(const Collision&))) m |= kCallCollisionEnter;
    if (ENG_DETAIL_OVERRIDES(T, OnCollisionStay, void(const Collision&))) m |= kCallCollisionStay;
    if (ENG_DETAIL_OVERRIDES(T, OnCollisionExit, void(const Collision&))) m |= kCallCollisionExit;
    if (ENG_DETAIL_OVERRIDES(T, OnTriggerEnter, void(Collider&))) m |= kCallTriggerEnter;
    if (ENG_DETAIL_OVERRIDES(T, OnTriggerStay, void(Collider&))) m |= kCallTriggerStay;
    if (ENG_DETAIL_OVERRIDES(T, OnTriggerExit, void(Collider&))) m |= kCallTriggerExit;
    return m;
}
#undef ENG_DETAIL_OVERRIDES
// For engine modules (physics): which calls a component receives.
struct ComponentAccess {
    static bool Receives(const Component& c, uint16_t call) { return (c.calls_ & call) != 0; }
};
}  // namespace detail

}  // namespace eng

// GameObject.h defines the GetComponent templates above.
#include "engine/core/GameObject.h"
