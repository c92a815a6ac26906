#pragma once
// The root of a UI tree. Screen-space canvases are 1080 units wide and as tall as the screen's
// shape makes them (scale = screen width / 1080), so a 9:19.5 screen has a taller canvas than a
// 9:16 one. The canvas's Transform maps canvas units to screen pixels (origin bottom-left), so an
// element's world position is its position on the screen.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace eng {

class Camera;

enum class RenderMode {
    ScreenSpaceOverlay,  // drawn over everything, in sorting order
    ScreenSpaceCamera,   // laid out like an overlay (the camera only names where it is shown)
    WorldSpace,          // placed in the 3D world (name boards); drawn first, projected by worldViewProjection
};

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;          // higher draws later (on top) and takes pointer events first
    float referenceWidth = 1080;   // canvas units across the screen
    // World-space canvases only: the camera that shows them (null: the main camera), or, with
    // no camera at all, this world-to-clip matrix.
    Ref<Camera> worldCamera;
    glm::mat4 worldViewProjection{1.0f};
    // The world-to-clip matrix world-space canvases are drawn and hit-tested with.
    glm::mat4 WorldViewProjection() const;

    // Screen pixels per canvas unit (screen width / 1080); 1 for world-space canvases.
    float scaleFactor() const;
    // The canvas's size in canvas units (1080 x height from the screen's shape).
    glm::vec2 size() const;
    // The screen's safe area in canvas units, in the canvas's local space (origin bottom-left).
    Rect safeArea() const;
    bool isRootCanvas() const;

    // Fits the canvas's RectTransform to the screen (screen-space canvases); done every frame.
    void FitToScreen();
    // Lays out every canvas of the running engine now (tests, code that reads positions at once).
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
