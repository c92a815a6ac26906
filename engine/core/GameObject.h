#pragma once
// An object in a scene: a name, a tag, a layer, an active flag, a transform and components.
// A scene owns its root objects; an object owns its components and its children.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class Scene;
class Transform;

class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    // Creates an object (active) under parent, or as a root of the scene being built / the active scene.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Like Create, but inactive: its components wake at the first SetActive(true).
    static GameObject& CreateInactive(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating calls OnDisable down the hierarchy and stops those objects' routines;
    // activating wakes (Awake on first activation) and calls OnEnable.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // True once Destroy was called on this object or an ancestor (it dies at the end of the frame).
    bool isDestroying() const;

    // Adds a component; on an active object outside a scene build, Awake and OnEnable run before it returns.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        static constexpr uint16_t kCalls = detail::CallsOf<T>();
        Attach(std::move(owned), kCalls);
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object, then its ancestors; inactive objects are skipped unless includeInactive.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parentObject())
            if (includeInactive || o->activeInHierarchy_)
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Depth-first in child order, this object first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* parentObject() const { return parent_; }

    // The first active object with this name in any loaded scene (a path "a/b" walks children).
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class SceneManager;
    struct Key {};

public:
    explicit GameObject(Key) {}

private:
    static GameObject& Make(std::string name, Transform* parent, bool active);
    void Attach(std::unique_ptr<Component> component, uint16_t calls);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }
    void RefreshHierarchyActive(bool parentActive, std::vector<GameObject*>& changed);
    // Recomputes activity in the hierarchy from the parent and runs the wake / disable calls.
    void UpdateHierarchyActive();

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
};

// Marks an object (and its children) for destruction at the end of the frame, or after a delay of
// scaled seconds. OnDisable (where enabled) and OnDestroy run on each component.
void Destroy(GameObject& object, float delaySeconds = 0.0f);
void Destroy(GameObject* object, float delaySeconds = 0.0f);
// Removes one component at the end of the frame (OnDisable, OnDestroy).
void Destroy(Component& component);
// Moves a root object (or the root of this object) into the persistent scene.
void DontDestroyOnLoad(GameObject& object);

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace eng

#include "engine/core/Transform.h"
