/*
 * Runs a prefab's factory between BeginBuild and EndBuild of the current engine, so the whole tree
 * exists before its Awake and OnEnable calls.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Engine.h"

namespace eng {

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    GameObject& root = prefab.build(parent);
    engine.EndBuild();
    return root;
}

GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    GameObject& root = prefab.build(parent);
    // Placed before EndBuild, so Awake and OnEnable already see this pose.
    root.transform().SetPositionAndRotation(position, rotation);
    engine.EndBuild();
    return root;
}

}  // namespace eng
