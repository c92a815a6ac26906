#pragma once
// The renderer's demo: a toon-shaded, outlined cartoon figure on a bright round stage under a sky
// gradient. Shared by the "demo" screenshot, the render tests and the render benchmark.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {
class Camera;
class GameObject;
class Transform;
}  // namespace eng

namespace demo {

struct DemoScene {
    eng::Camera* camera = nullptr;
    eng::GameObject* figure = nullptr;  // the figure's root (feet at its origin)
    eng::Transform* body = nullptr;     // the bean body; its position is the figure's centre
    glm::vec4 bodyColor{0.0f};          // the body material's tint
    int meshCount = 0;                  // mesh renderers in the scene
};

// Builds the demo in the active scene. With minMeshes above the demo's own count, extra candy
// props fill the stage's surroundings until the scene holds that many mesh renderers.
DemoScene BuildDemoScene(int minMeshes = 0);

}  // namespace demo
