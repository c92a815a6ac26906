/*
 * Makes the building blocks of an arena: visible parts without colliders, invisible boxes without
 * meshes, and the materials for both. What is seen and what is hit are separate objects, so moving
 * or resizing one leaves the other as it was.
 */
#include "game/scenes/SceneParts.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/MeshRenderer.h"

namespace game::scene {

eng::GameObject& Part(const char* name, eng::Transform* parent, eng::MeshPtr mesh, eng::MaterialPtr material,
                      glm::vec3 pos, glm::vec3 scale, glm::vec3 euler) {
    eng::GameObject& go = eng::GameObject::Create(name, parent);
    go.transform().SetLocalPosition(pos);
    go.transform().SetLocalEulerAngles(euler);
    go.transform().SetLocalScale(scale);
    go.AddComponent<eng::MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

eng::GameObject& Solid(const char* name, eng::Transform* parent, glm::vec3 centre, glm::vec3 size,
                       std::shared_ptr<eng::PhysicMaterial> material, glm::vec3 euler) {
    eng::GameObject& go = eng::GameObject::Create(name, parent);
    go.transform().SetLocalPosition(centre);
    go.transform().SetLocalEulerAngles(euler);
    auto& box = go.AddComponent<eng::BoxCollider>();
    // The size goes into the collider and the object's scale is left alone. No Rigidbody is added,
    // which is what keeps the box static.
    box.SetSize(size);
    box.SetMaterial(std::move(material));
    return go;
}

std::shared_ptr<eng::PhysicMaterial> Surface(const char* name, float friction, float bounciness) {
    auto surface = std::make_shared<eng::PhysicMaterial>();
    surface->name = name;
    // One value serves both frictions, so a body needs no extra push to start sliding. The combine
    // modes keep their defaults.
    surface->dynamicFriction = surface->staticFriction = friction;
    surface->bounciness = bounciness;
    return surface;
}

eng::MaterialPtr Flat(glm::vec4 colour, float outline, glm::vec3 shade) {
    auto m = eng::Material::Toon(colour, outline);
    // Set after the material is made, so these replace whatever the toon look chose.
    m->rimStrength = 0.0f;
    m->bands = 2;
    m->shadeColor = shade;
    return m;
}

eng::MaterialPtr Toon(glm::vec4 colour, float outline) {
    auto m = eng::Material::Toon(colour, outline);
    m->rimStrength = 0.25f;
    return m;
}

}  // namespace game::scene
