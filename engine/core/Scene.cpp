/*
 * Lists a scene's root objects and finds objects by name, walking each root's tree parent first
 * and then its children in order.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace eng {

// Defined here because destroying the roots needs the complete GameObject type, which the header
// only declares.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

namespace {
GameObject* FindAny(GameObject& o, std::string_view name) {
    if (o.name == name) return &o;
    for (auto& child : o.children())
        if (auto* hit = FindAny(*child, name)) return hit;
    return nullptr;
}
}  // namespace

GameObject* Scene::Find(std::string_view name) const {
    for (auto& r : roots_)
        if (auto* hit = FindAny(*r, name)) return hit;
    return nullptr;
}

}  // namespace eng
