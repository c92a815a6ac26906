#include "engine/core/GameObject.h"

#include <algorithm>
#include <deque>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace eng {

GameObject& GameObject::Create(std::string name, Transform* parent) { return Make(std::move(name), parent, true); }

GameObject& GameObject::CreateInactive(std::string name, Transform* parent) {
    return Make(std::move(name), parent, false);
}

GameObject& GameObject::Make(std::string name, Transform* parent, bool active) {
    ENG_CHECK_MAIN_THREAD();
    Engine& engine = Engine::Current();
    auto owned = std::make_unique<GameObject>(Key{});
    GameObject& obj = *owned;
    obj.name = std::move(name);
    obj.activeSelf_ = active;
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = &obj;
    transform->awoken_ = true;
    transform->started_ = true;
    transform->calls_ = detail::CallsOf<Transform>();
    obj.transform_ = transform.get();
    obj.components_.push_back(std::move(transform));
    if (parent) {
        GameObject& p = parent->gameObject();
        obj.parent_ = &p;
        obj.scene_ = p.scene_;
        obj.activeInHierarchy_ = active && p.activeInHierarchy_;
        p.children_.push_back(std::move(owned));
    } else {
        Scene& scene = engine.scenes().target();
        obj.scene_ = &scene;
        obj.activeInHierarchy_ = active;
        scene.roots_.push_back(std::move(owned));
    }
    if (!obj.activeInHierarchy_) obj.transform_->lifeline();  // as Attach does
    return obj;
}

GameObject::~GameObject() = default;

bool GameObject::isDestroying() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->destroying_) return true;
    return false;
}

void GameObject::Attach(std::unique_ptr<Component> component, uint16_t calls) {
    ENG_CHECK_MAIN_THREAD();
    Engine& engine = Engine::Current();
    Component& c = *component;
    c.gameObject_ = this;
    c.calls_ = calls;
    components_.push_back(std::move(component));
    // Switching an object on refers to its components: one built switched off (a pool, a hidden
    // screen) gets their lifelines now, so its first switch in play allocates nothing.
    if (!activeInHierarchy_) c.lifeline();
    engine.Register(c);  // its Start is queued when it wakes active and enabled
    if (engine.building()) {
        c.buildPending_ = true;
        engine.WakeComponent(c);  // deferred: the scene build or prefab wakes it when it ends
        return;
    }
    if (activeInHierarchy_) engine.WakeComponent(c);
}

void GameObject::RefreshHierarchyActive(bool parentActive, std::vector<GameObject*>& changed) {
    const bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(this);
    }
    for (auto& child : children_) child->RefreshHierarchyActive(now, changed);
}

void GameObject::SetActive(bool active) {
    ENG_CHECK_MAIN_THREAD();
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateHierarchyActive();
}

namespace {
// A buffer borrowed for one call and kept for the next, so switching objects on and off allocates
// nothing once warm; a nested call (an OnEnable switching another object) borrows its own.
template <typename T>
class Scratch {
public:
    Scratch() {
        if (pool().size() <= depth()) pool().emplace_back().reserve(kRoom);  // made at scene build
        list_ = &pool()[depth()++];
    }
    ~Scratch() {
        list_->clear();
        --depth();
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::vector<T>& operator*() { return *list_; }

private:
    // Room for switching a whole contestant or pool of effects at once without growing in play.
    static constexpr size_t kRoom = 1024;
    static constexpr size_t kDepths = 4;  // nested switches made ready with the first
    static std::deque<std::vector<T>>& pool() {  // a deque: borrowed buffers never move
        static std::deque<std::vector<T>> buffers = [] {
            std::deque<std::vector<T>> made(kDepths);
            for (auto& b : made) b.reserve(kRoom);
            return made;
        }();
        return buffers;
    }
    static size_t& depth() {
        static size_t d = 0;
        return d;
    }
    std::vector<T>* list_;
};
}  // namespace

void GameObject::UpdateHierarchyActive() {
    Scratch<GameObject*> changedBuffer;
    std::vector<GameObject*>& changed = *changedBuffer;
    RefreshHierarchyActive(parent_ ? parent_->activeInHierarchy_ : true, changed);
    if (changed.empty()) return;
    Engine& engine = Engine::Current();
    // Collect first: the calls below may change the hierarchy.
    Scratch<Ref<Component>> compsBuffer;
    std::vector<Ref<Component>>& comps = *compsBuffer;
    for (GameObject* o : changed)
        for (auto& c : o->components_) comps.emplace_back(c.get());
    if (changed.front()->activeInHierarchy_) {
        // Switched-off objects were left out of the matrix walks: their cached poses go now.
        // (Only this object can have turned on first: the others turned on below it.)
        ++transform_->ownVersion_;
        transform_->DirtyTree(true);
        for (auto& ref : comps)
            if (Component* c = ref.get(); c && c->gameObject_->activeInHierarchy_) engine.WakeComponent(*c);
    } else {
        for (auto& ref : comps)
            if (Component* c = ref.get()) c->StopAllCoroutines();
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (c && c->enabledCalled_ && !c->gameObject_->activeInHierarchy_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
}

namespace {
GameObject* FindInTree(GameObject& o, std::string_view name) {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name == name) return &o;
    for (auto& child : o.children())
        if (auto* hit = FindInTree(*child, name)) return hit;
    return nullptr;
}
void CollectTagged(GameObject& o, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
    if (!o.activeInHierarchy() || (firstOnly && !out.empty())) return;
    if (o.tag == tag) out.push_back(&o);
    for (auto& child : o.children()) CollectTagged(*child, tag, out, firstOnly);
}
template <typename Fn>
void ForEachRoot(Fn&& fn) {
    auto& sm = Engine::Current().scenes();
    for (auto& scene : sm.loaded())
        for (auto* root : scene->GetRootGameObjects()) fn(*root);
    for (auto* root : sm.persistent().GetRootGameObjects()) fn(*root);
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    const size_t slash = name.find('/');
    GameObject* found = nullptr;
    if (slash == std::string_view::npos) {
        ForEachRoot([&](GameObject& root) {
            if (!found) found = FindInTree(root, name);
        });
        return found;
    }
    const std::string_view first = name.substr(0, slash), rest = name.substr(slash + 1);
    ForEachRoot([&](GameObject& root) {
        if (found || !root.activeInHierarchy() || root.name != first) return;
        if (Transform* t = root.transform().Find(rest); t && t->gameObject().activeInHierarchy())
            found = &t->gameObject();
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    ForEachRoot([&](GameObject& root) { CollectTagged(root, tag, out, true); });
    return out.empty() ? nullptr : out.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    ForEachRoot([&](GameObject& root) { CollectTagged(root, tag, out, false); });
    return out;
}

void Destroy(GameObject& object, float delaySeconds) {
    ENG_CHECK_MAIN_THREAD();
    Engine::Current().MarkForDestroy(object, delaySeconds);
}

void Destroy(GameObject* object, float delaySeconds) {
    if (object) Destroy(*object, delaySeconds);
}

void Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("Destroying the transform of '{}' is not allowed; destroy the object instead",
                   component.gameObject().name);
        return;
    }
    Engine::Current().MarkForDestroy(component);
}

void DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    if (&object != &root)
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping '{}' through its root '{}'", object.name,
                     root.name);
    Engine::Current().scenes().MoveToPersistent(root);
}

}  // namespace eng
