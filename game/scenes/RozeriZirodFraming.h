#pragma once
// Frames Rozeri Zirod for the screen it is shown on: the camera rig is placed so the play box
// (wall to wall, from the front touchline up to the highest a contestant can go) just fits the
// picture below the HUD's top bar, whatever the screen's shape (9:16, 9:19.5, 3:4, ...). The jump
// stays as it is; the camera moves. Re-framed whenever the screen's size or safe area changes.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Rect.h"

namespace eng {
class Camera;
class Transform;
}  // namespace eng

namespace game {

class RozeriZirodFraming : public eng::Component {
public:
    eng::Ref<eng::Camera> camera;   // the camera inside the rig (this object is the rig)
    glm::vec3 boxMin{0.0f};         // the play box: the corners that must show (world)
    glm::vec3 boxMax{0.0f};
    float frontZ = 0.0f;            // world z of the ground line the picture's foot shows
    // The boards in front of the pitch (world z of their front face; they stand on the ground at
    // boxMin.y): where the screen has room to spare above and below the play box, the picture is
    // lowered until they close its foot, so no strip of bare grass shows under them.
    float boardsZ = 0.0f;
    bool hasBoards = false;
    // The HUD's marker over the player: its point (world y) with the player pressed against the
    // roof, and the canvas units it stands above that point. It is kept under the HUD's top bar too.
    float markerY = 0.0f;
    float markerAbove = 0.0f;       // 0: no marker
    float pitchDegrees = 9.0f;      // the camera looks down this much
    float hudTop = 345.0f;          // canvas units below the safe area's top taken by the HUD (top bar, quit button, wallet row)
    float sideMargin = 0.015f;      // viewport fraction kept clear left and right
    float footMargin = 0.015f;      // viewport fraction kept under the front line
    // A unit quad in front of the camera (the goal flash) scaled to cover the view exactly.
    eng::Ref<eng::Transform> flashQuad;

    void Awake() override;
    void LateUpdate() override;
    // Places the rig for the current screen now.
    void Frame();
    // Where a world point lands on the screen (viewport 0..1), for checks.
    glm::vec3 Viewport(const glm::vec3& world) const;
    // The viewport height the HUD's top bar leaves free (0..1, from the bottom).
    float FreeTop() const;
    // Screen pixels per canvas unit (the HUD's canvas is 1080 units wide).
    static float CanvasScale();

private:
    int width_ = 0, height_ = 0;
    eng::Rect safe_{};
};

}  // namespace game
