/*
 * Projects a world point through the camera, then converts the screen point into the parent rect's
 * space and moves this element there. Visibility is settled first, so a hidden label skips the
 * canvas and layout work.
 */
#include "engine/ui/WorldSpaceLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {

bool WorldSpaceLabel::Place() {
    Camera* cam = camera ? camera.get() : Camera::main();
    const glm::vec3 world = (target ? target->position() : worldPoint) + worldOffset;
    glm::vec3 screen(0.0f);
    bool inFront = false;
    if (cam) {
        screen = cam->WorldToScreenPoint(world);
        // Strictly beyond the near plane; with no camera this stays false and the label counts as
        // hidden.
        inFront = screen.z > cam->nearClipPlane;
    }
    visible_ = inFront;
    if (content && content.get() != &gameObject() && content->activeSelf() != inFront) content->SetActive(inFront);
    // Past this point false means no parent rect or a failed conversion, and visible_ stays true.
    if (!inFront) return false;

    RectTransform& rt = RectTransform::Of(gameObject());
    RectTransform* parent = rt.parentRect();
    if (!parent) return false;
    // The canvas may not have followed a screen change yet this frame (it does so when drawing).
    Canvas* root = rt.canvas();
    while (root && !root->isRootCanvas()) root = root->transform().parent()->gameObject().GetComponentInParent<Canvas>();
    if (root) root->FitToScreen();
    parent->SyncChain();
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, glm::vec2(screen), nullptr, local)) return false;
    rt.SetLocalPosition({local.x + screenOffset.x, local.y + screenOffset.y, rt.localPosition().z});
    return true;
}

}  // namespace eng
