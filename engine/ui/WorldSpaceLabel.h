#pragma once
// Keeps a UI element on a screen-space canvas over a point of the 3D world (a name board over a
// character): every LateUpdate the target's position plus a world offset goes through the camera
// to the screen, and the element moves there (plus a screen offset). While the point is behind
// the camera the optional `content` object is hidden.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

class Camera;
class GameObject;
class Transform;

class WorldSpaceLabel : public Component {
public:
    Ref<Transform> target;                   // what it follows; nullptr: worldPoint as given
    glm::vec3 worldPoint{0.0f};              // followed when there is no target
    glm::vec3 worldOffset{0.0f, 1.5f, 0.0f};  // world units added to the target's position (above a head)
    glm::vec2 screenOffset{0.0f};            // canvas units added on screen
    Ref<Camera> camera;                      // nullptr: the main camera
    Ref<GameObject> content;                 // hidden while the point is behind the camera (optional)

    // Places the element now; false when there is no camera or the point is behind it.
    bool Place();
    // Whether the point was in front of the camera at the last placement.
    bool isVisible() const { return visible_; }

    void LateUpdate() override { Place(); }

private:
    bool visible_ = false;
};

}  // namespace eng
