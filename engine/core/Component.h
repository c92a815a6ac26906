#pragma once
// A component: behaviour attached to a GameObject, called by the engine through its life cycle.
// See docs/frame-order.md for when each call comes.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class Collision;
class Collider;
class Engine;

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
    virtual void Update();       // the base marks the component as having no Update
    virtual void FixedUpdate();  // likewise
    virtual void LateUpdate();   // likewise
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
    friend class GameObject;
    friend class Engine;
    friend class Scheduler;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;      // OnDestroy ran (or the object is being torn down)
    bool buildPending_ = false;   // attached during a scene build or prefab; wakes when it ends
    bool noUpdate_ = false, noFixedUpdate_ = false, noLateUpdate_ = false;
    int updateSlot_ = -1, fixedSlot_ = -1, lateSlot_ = -1;
    std::vector<std::shared_ptr<detail::RoutineTask>> routines_;
};

}  // namespace eng

// GameObject.h defines the GetComponent templates above.
#include "engine/core/GameObject.h"
