#pragma once
// Position, rotation and scale of an object, local to its parent, and the hierarchy of objects.
// Axes: +X right, +Y up, +Z forward (left-handed, as the game's scene data assumes); angles in degrees.
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace eng {

enum class Space { World, Self };

class Transform final : public Component {
public:
    // World-space pose.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;  // degrees
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    // The world scale (approximate under rotated, non-uniformly scaled parents).
    glm::vec3 lossyScale() const;

    // Pose relative to the parent.
    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p);
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s);

    // Unit axes of this transform in world space.
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    void Translate(const glm::vec3& delta, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;  // rotation only
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
    glm::vec3 TransformVector(const glm::vec3& local) const;  // rotation and scale
    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    // ---- Hierarchy ----
    Transform* parent() const;
    // Moves this object under parent (nullptr: a root of its scene), keeping its world pose if asked.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform& root() const;
    // A direct child by name, or a path "a/b/c" below this transform; nullptr when absent.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;

    // Grows whenever this transform's world pose may have changed (own or an ancestor's write, a
    // new parent, activation).
    uint64_t version() const;

private:
    friend class GameObject;
    // A write to this transform: its own count grows and the cached world matrices below go.
    void MarkDirty();
    // Drops the cached world matrices of this transform and its active descendants. The walk
    // stops where a matrix is already dropped (everything below it is too, see the .cpp) unless
    // forced; switched-off children are skipped and dropped when they are switched on.
    void DirtyTree(bool force);
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool dirty_ = true;
    uint64_t ownVersion_ = 0;  // writes to this transform; version() adds the ancestors'
};

}  // namespace eng
