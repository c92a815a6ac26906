#pragma once
// A camera: it looks along its transform's forward axis (+Z) and draws every enabled MeshRenderer
// on a layer of its culling mask. Screen points are pixels from the bottom-left corner of the
// screen (y up); viewport points run 0..1; z of a screen or viewport point is the distance in
// world units in front of the camera. A camera with a target texture measures in its pixels.
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Rect.h"

namespace eng {

enum class CameraClearFlags {
    SolidColor,  // fill with backgroundColor
    Gradient,    // vertical gradient backgroundBottom -> backgroundTop
    DepthOnly,   // keep the colour of earlier cameras
    Nothing,     // keep colour and depth
};

class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 35.0f;        // vertical, degrees (perspective)
    float orthographicSize = 5.0f;    // half the view's height in world units (orthographic)
    float nearClipPlane = 0.3f;       // world units
    float farClipPlane = 1000.0f;     // world units
    CameraClearFlags clearFlags = CameraClearFlags::Gradient;
    glm::vec4 backgroundColor{0.50f, 0.83f, 1.0f, 1.0f};  // SolidColor
    glm::vec4 backgroundTop{0.50f, 0.83f, 1.0f, 1.0f};    // Gradient, at the top edge (#7FD3FF)
    glm::vec4 backgroundBottom{0.79f, 0.94f, 1.0f, 1.0f}; // Gradient, at the bottom edge (#C9F0FF)
    float depth = 0.0f;               // cameras draw in increasing depth
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: layer n is drawn
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};   // the part of the screen (or target) drawn to, viewport units
    // Draw into this texture instead of the screen (portraits); such cameras draw before screen ones.
    RenderTexturePtr targetTexture;

    // The enabled camera tagged "MainCamera", else the first enabled camera; null without one.
    static Camera* main();

    // Draws this camera's view now (also when the camera is disabled): for one-off renders such
    // as portraits into an atlas. Nothing happens without a graphics context.
    void Render();

    // The screen (or target texture) area drawn to, in pixels.
    Rect pixelRect() const;
    float aspect() const;  // width / height of pixelRect
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;  // OpenGL clip space (z -1..1)
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // World point -> screen pixels (x, y) and distance in front of the camera (z; negative: behind).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // Screen pixels (x, y) and distance in front of the camera (z) -> world point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    // The ray from the camera through a screen point (starting on the near plane).
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 ScreenToNdc(const glm::vec2& screen) const;
};

}  // namespace eng
