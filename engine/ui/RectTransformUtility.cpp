/*
 * Maps a screen point to an element's local space by casting a ray at the element's plane. The
 * overload taking a camera only fetches its matrix; the matrix version does the work, and the
 * containment test compares its result with rect(). Transforms are synced first, so the answer
 * reflects the current layout.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Screen.h"

namespace eng {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                              const Camera* camera, glm::vec2& localPoint) {
    if (camera) {
        const glm::mat4 vp = camera->viewProjectionMatrix();
        return ScreenPointToLocalPointWithMatrix(rect, screenPoint, &vp, localPoint);
    }
    return ScreenPointToLocalPointWithMatrix(rect, screenPoint, nullptr, localPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointWithMatrix(const RectTransform& rect, glm::vec2 screenPoint,
                                                             const glm::mat4* cameraViewProjection,
                                                             glm::vec2& localPoint) {
    rect.SyncChain();
    const glm::mat4 toWorld = rect.transform().localToWorldMatrix();
    const Canvas* canvas = rect.canvas();
    const bool world = canvas && canvas->renderMode == RenderMode::WorldSpace;
    glm::vec3 origin(screenPoint, -1.0f), dir(0.0f, 0.0f, 1.0f);  // screen space: world = pixels
    if (world) {
        const glm::mat4 vp = cameraViewProjection ? *cameraViewProjection : canvas->WorldViewProjection();
        const glm::mat4 inv = glm::inverse(vp);
        // Pixels become clip coordinates from -1 to 1: x = 480 on a screen 1920 wide gives 0.25 *
        // 2 - 1 = -0.5.
        const glm::vec2 ndc = screenPoint / glm::vec2(float(Screen::width), float(Screen::height)) * 2.0f - 1.0f;
        glm::vec4 nearP = inv * glm::vec4(ndc, -1.0f, 1.0f), farP = inv * glm::vec4(ndc, 1.0f, 1.0f);
        if (nearP.w == 0.0f || farP.w == 0.0f) return false;
        origin = glm::vec3(nearP) / nearP.w;
        // Not normalised: t below is 0 at the near plane and 1 at the far plane.
        dir = glm::vec3(farP) / farP.w - origin;
    }
    const glm::mat4 toLocal = glm::inverse(toWorld);
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(origin, 1.0f));
    // The w of 0 keeps the matrix's translation out of the direction.
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(dir, 0.0f));
    if (std::abs(d.z) < 1e-12f) return false;
    // In local space the element lies in the plane z = 0, which turns the intersection into one
    // division; a ray parallel to it has already been turned away.
    const float t = -o.z / d.z;
    // Screen-space elements may sit at any depth, so a negative t counts as a hit for them.
    if (world && t < 0.0f) return false;
    const glm::vec3 hit = o + d * t;
    localPoint = glm::vec2(hit);
    // An element scaled to zero has no usable inverse, and the non-finite values that can result
    // end here as a miss.
    return std::isfinite(localPoint.x) && std::isfinite(localPoint.y);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                                        const Camera* camera) {
    glm::vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

}  // namespace eng
