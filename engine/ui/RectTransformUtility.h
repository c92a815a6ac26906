#pragma once
// Conversions between screen pixels (origin bottom-left) and UI elements' local spaces.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The screen point in the element's local space (origin at its pivot, canvas units).
    // Screen-space canvases need no camera (a camera given for them is ignored, as the canvas
    // fills its view); world-space canvases use the camera, or the canvas's own when it is null.
    // False when the point's ray misses the element's plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera,
                                                   glm::vec2& localPoint);
    // The same with a world-to-clip matrix for world-space canvases (null: the canvas's own).
    static bool ScreenPointToLocalPointWithMatrix(const RectTransform& rect, glm::vec2 screenPoint,
                                                  const glm::mat4* viewProjection, glm::vec2& localPoint);
    // Whether the screen point falls inside the element's rectangle.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                             const Camera* camera = nullptr);
};

}  // namespace eng
