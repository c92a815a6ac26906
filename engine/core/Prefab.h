#pragma once
// A template object: a named factory that builds an object tree. Instantiate runs it and returns
// after Awake and OnEnable of every active component of the new tree have run.
#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng {

class GameObject;
class Transform;

struct Prefab {
    std::string name;
    // Builds the tree under parent (may be nullptr) and returns its root.
    std::function<GameObject&(Transform* parent)> build;
};

GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

}  // namespace eng
