#pragma once
// The small pieces every arena builder makes its scenery and bounds from.
#include <memory>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {
class GameObject;
class Transform;
class PhysicMaterial;
}  // namespace eng

namespace game::scene {

// A mesh shown with a material, placed in its parent (position, scale, Euler angles in degrees).
eng::GameObject& Part(const char* name, eng::Transform* parent, eng::MeshPtr mesh, eng::MaterialPtr material,
                      glm::vec3 pos, glm::vec3 scale = glm::vec3(1.0f), glm::vec3 euler = glm::vec3(0.0f));
// A static box collider with no mesh, placed in its parent (null: a root object in world space).
eng::GameObject& Solid(const char* name, eng::Transform* parent, glm::vec3 centre, glm::vec3 size,
                       std::shared_ptr<eng::PhysicMaterial> material, glm::vec3 euler = glm::vec3(0.0f));
// A surface for colliders: friction (static and dynamic alike) and bounciness, 0 to 1.
std::shared_ptr<eng::PhysicMaterial> Surface(const char* name, float friction, float bounciness);
// The scenery's flat cartoon look: two light bands, no rim, a lilac shade.
eng::MaterialPtr Flat(glm::vec4 colour, float outline = 0.0f, glm::vec3 shade = glm::vec3(0.9f, 0.9f, 0.95f));
// The actors' and props' toon look with a soft rim.
eng::MaterialPtr Toon(glm::vec4 colour, float outline = 0.0f);

}  // namespace game::scene
