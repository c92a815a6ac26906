/*
 * Stores each object's pose as a local position, rotation and scale, and derives world values by
 * walking up the parents. A write bumps a counter and drops the cached world matrices below it;
 * the next matrix read rebuilds them, parent first. World-space setters convert their argument
 * into the parent's space, so only local values are kept. Reparenting moves the owning pointer
 * between a parent's child list and a scene's root list, then settles pose, version and activity
 * in that order.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace eng {
namespace {

// Euler angles in degrees applied as Z, then X, then Y (the order the scene data uses).
glm::quat FromEuler(const glm::vec3& deg) {
    const glm::vec3 r = glm::radians(deg);
    // A quaternion product applies its rightmost factor first, so Z stands last. ToEuler takes
    // angles apart by this same order; change both together.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Brings an angle into [0, 360): -90 gives 270 and 725 gives 5. Values within 0.0005 of a full
// turn become 0, so rounding noise around zero does not read as almost 360.
float Wrap360(float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9995f) d = 0.0f;
    return d;
}

glm::vec3 ToEuler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; R = Ry * Rx * Rz, so m12 = -sin(x).
    const float m12 = m[2][1];
    float x, y, z;
    // Near x = ±90 degrees (within about 0.26) the Y and Z turns share one axis and cannot be told
    // apart. The other branch puts the whole turn into y: angles (90, 30, 10) come back as (90,
    // 20, 0).
    if (std::abs(m12) < 0.99999f) {
        x = std::asin(-m12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = m12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace

// The cached world matrix of an active object is kept exact this way: a transform is only ever
// cleaned after its parent (localToWorldMatrix), so a dirty transform has only dirty active
// descendants and a walk may stop at the first dirty one. Switched-off children are never walked:
// an object inactive in the hierarchy computes its matrix afresh on each read, and switching an
// object on drops the matrices of its whole active subtree (GameObject::UpdateHierarchyActive).
void Transform::MarkDirty() {
    // Counted on every write, even when the matrices are already dropped, so a second write before
    // the next matrix read still changes version().
    ++ownVersion_;
    DirtyTree(false);
}

void Transform::DirtyTree(bool force) {
    // Because switched-off children are skipped, a stale matrix marked clean can lie below a
    // dropped one in an inactive branch. Only a forced walk gets past the dropped one to reach it.
    if (dirty_ && !force) return;
    dirty_ = true;
    for (auto& child : gameObject().children_)
        if (child->activeSelf_) child->transform_->DirtyTree(force);
}

// Summing on read spares a write from touching its descendants: own 3, parent 5 and grandparent 2
// give 10, and a write to any of them gives 11. Compare results only for the same transform.
uint64_t Transform::version() const {
    uint64_t v = ownVersion_;
    for (const GameObject* o = gameObject().parent_; o; o = o->parent_) v += o->transform_->ownVersion_;
    return v;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    const bool active = gameObject().activeInHierarchy_;
    if (dirty_ || !active) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        Transform* p = parent();
        // Reading the parent's matrix here cleans an active parent before this transform is marked
        // clean, which the early stop in DirtyTree depends on.
        world_ = p ? p->localToWorldMatrix() * local : local;
        // An inactive transform stays dirty, since walks from above may skip it and would not drop
        // a cached value.
        if (active) dirty_ = false;
    }
    return world_;
}

// Inverted afresh on each call. The inverse exists only while no scale from here up to the root
// has a zero component.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& p) {
    Transform* parentT = parent();
    // With w = 1 the parent's translation counts too: under an unrotated parent at x = 10 with
    // scale 2, world x = 14 becomes local x = 2.
    localPosition_ = parentT ? glm::vec3(parentT->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p;
    MarkDirty();
}

glm::quat Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    Transform* p = parent();
    // Takes the parent's turn off first: with the parent at yaw 90, a world yaw of 120 is stored
    // as 30. Normalizing keeps rounding errors from building up over repeated writes.
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * q : q);
    MarkDirty();
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetRotation(q);
    SetPosition(p);
}

// The angles describe the same rotation but may differ from those set: (100, 0, 0) reads back as
// (80, 180, 180), because x comes from an arcsine.
glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }

glm::vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::Translate(const glm::vec3& delta, Space relativeTo) {
    // TransformDirection leaves scale out, so a delta of 1 moves one world unit along the object's
    // own axis whatever its size.
    if (relativeTo == Space::Self)
        SetPosition(position() + TransformDirection(delta));
    else
        SetPosition(position() + delta);
}

// The side of the product picks the axes: multiplying on the right turns about the object's own
// axes, on the left about the world's.
void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * FromEuler(eulerDegrees));
    else
        SetRotation(FromEuler(eulerDegrees) * rotation());
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // An up vector nearly parallel to the view direction (within about 0.8 degrees) cannot fix the
    // roll; looking straight up with the default up uses +Z instead.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(dir, up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}
glm::vec3 Transform::TransformVector(const glm::vec3& local) const {
    return glm::mat3(localToWorldMatrix()) * local;
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parentObject();
    return p ? &p->transform() : nullptr;
}

// A transform counts as a child of itself, which also makes SetParent refuse to put an object
// under itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    Transform* old = parent();
    if (newParent == old) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("Cannot parent '{}' under its own descendant '{}'", name(), newParent->name());
        return;
    }
    GameObject& self = gameObject();
    // These four values depend on the parent chain, so they are read before any link changes.
    // Version example: own 4 plus ancestors 8 is 12; under ancestors totalling 3, with the pose
    // kept, two writes give 6 + 3 = 9, and the correction below adds 4 to reach 13.
    const uint64_t versionBefore = version();
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();

    std::unique_ptr<GameObject> owned;
    if (old) {
        auto& list = old->gameObject().children_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &self; });
        // Ownership is moved out before the erase, which then destroys an empty pointer instead of
        // the object.
        owned = std::move(*it);
        list.erase(it);
    } else {
        owned = Engine::Current().scenes().TakeRoot(self);
        if (!owned) return;
    }
    Scene* newScene = newParent ? newParent->gameObject().scene_ : self.scene_;
    if (newParent) {
        self.parent_ = &newParent->gameObject();
        newParent->gameObject().children_.push_back(std::move(owned));
    } else {
        self.parent_ = nullptr;
        newScene->roots_.push_back(std::move(owned));
    }
    if (newScene != self.scene_) {
        // The whole subtree changes scene, switched-off objects included.
        std::vector<GameObject*> stack{&self};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->scene_ = newScene;
            for (auto& c : o->children_) stack.push_back(c.get());
        }
    }
    if (worldPositionStays) {
        Transform* p = parent();
        localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * worldRot : worldRot);
        const glm::vec3 ps = p ? p->lossyScale() : glm::vec3(1.0f);
        // Divides out the new parent's scale: world 6 under a parent of 2 is stored as 3. An axis
        // where the parent's scale is 0 keeps the world value, avoiding a division by zero.
        localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
        MarkDirty();
        SetPosition(worldPos);
    } else {
        MarkDirty();
    }
    // The version counts the new ancestors' writes now: it must still grow.
    if (const uint64_t now = version(); now <= versionBefore) ownVersion_ += versionBefore - now + 1;
    // Activity in the hierarchy may change with the new parent.
    self.UpdateHierarchyActive();
}

int Transform::childCount() const { return static_cast<int>(gameObject().children_.size()); }

Transform* Transform::GetChild(int index) const {
    auto& list = gameObject().children_;
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[index]->transform_;
}

Transform& Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform&>(*t);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    // Each round consumes one name: "a/b" finds "a", then "b" below it. The first sibling with a
    // matching name wins and there is no going back, so "a/b" fails if only a second "a" holds
    // "b". An empty path gives null.
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& child : t->gameObject().children_)
            if (child->name == part) {
                next = child->transform_;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    const GameObject& self = gameObject();
    const auto& list = self.parent_ ? self.parent_->children_ : self.scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &self) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& self = gameObject();
    auto& list = self.parent_ ? self.parent_->children_ : self.scene_->roots_;
    const int from = GetSiblingIndex();
    if (from < 0) return;
    // The object was found in the list, so the list is not empty and the upper bound is at least
    // 0.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto owned = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index is the final place, counted after the removal: moving A to 2 in A B C D gives B C
    // A D. Poses do not depend on sibling order, so nothing is marked dirty.
    list.insert(list.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() {
    GameObject& self = gameObject();
    auto& list = self.parent_ ? self.parent_->children_ : self.scene_->roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

}  // namespace eng
