/*
 * Converts points between world, viewport and screen space, and registers the camera with the
 * Renderer while it is enabled. World points go through the view and projection matrices to
 * normalized device coordinates and then into pixelRect; the way back inverts the same matrices to
 * form a ray. Matrices and pixel area are recomputed on each call, so results follow the current
 * transform, screen size and target texture.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace eng {

Camera* Camera::main() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    Renderer* r = engine->FindService<Renderer>();
    if (!r) return nullptr;
    Camera* first = nullptr;
    // The first match in the renderer's camera order wins, both for tagged cameras and for the
    // fallback.
    for (Camera* c : r->cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::Render() { Engine::Current().Service<Renderer>().RenderCameraNow(*this); }

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width);
    const float h = static_cast<float>(targetTexture ? targetTexture->height() : Screen::height);
    return Rect{rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

// A zero-height area yields 1, which avoids a division by zero in the projection.
float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Camera space: x right, y up, z forward (left-handed), no scale.
    glm::mat4 rot = glm::mat4_cast(glm::conjugate(glm::normalize(t.rotation())));
    // The inverse of the camera's pose: move the camera to the origin first, then undo its
    // rotation. The conjugate equals the inverse only for a unit quaternion, hence the normalize.
    return rot * glm::translate(glm::mat4(1.0f), -t.position());
}

glm::mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    // Keeps near above zero and far beyond near, since equal planes would divide by zero in the
    // projection.
    const float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        // Half the height; a size of 5 at aspect 2 shows x from -10 to 10 and y from -5 to 5.
        const float h = orthographicSize;
        return glm::orthoLH_NO(-h * a, h * a, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), a, n, f);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 viewPos = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * viewPos;
    // In perspective, w is the depth, which is 0 for a point level with the camera; the tiny value
    // avoids dividing by zero.
    if (std::abs(clip.w) < 1e-12f) clip.w = 1e-12f;
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // z is the view-space depth in world units, not the normalized depth, so ScreenToWorldPoint
    // can take it back.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, viewPos.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

// An area without width or height maps to its centre, 0 on that axis.
glm::vec3 Camera::ScreenToNdc(const glm::vec2& screen) const {
    Rect r = pixelRect();
    const float x = r.width > 0 ? (screen.x - r.x) / r.width : 0.5f;
    const float y = r.height > 0 ? (screen.y - r.y) / r.height : 0.5f;
    return {x * 2.0f - 1.0f, y * 2.0f - 1.0f, 0.0f};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    Ray ray = ScreenPointToRay(glm::vec2(screen));
    // Distance z is measured along the camera's forward axis, not along the ray.
    const glm::vec3 fwd = transform().forward();
    const glm::vec3 camPos = transform().position();
    const float along = glm::dot(ray.direction, fwd);
    const float startDepth = glm::dot(ray.origin - camPos, fwd);
    if (std::abs(along) < 1e-9f) return ray.origin;
    // The ray starts on the near plane, so that depth is subtracted first. For z 10, a start depth
    // of 0.3 and along 0.97, the step is 9.7 / 0.97 = 10 units along the slanted ray.
    return ray.origin + ray.direction * ((screen.z - startDepth) / along);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    Rect r = pixelRect();
    return ScreenToWorldPoint({r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z});
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const glm::vec3 ndc = ScreenToNdc(screen);
    const glm::mat4 inv = glm::inverse(viewProjectionMatrix());
    // Unprojecting one point on the near plane (z -1) and one on the far plane (z 1) serves
    // perspective and orthographic views alike; each needs its own divide by w.
    glm::vec4 nearP = inv * glm::vec4(ndc.x, ndc.y, -1.0f, 1.0f);
    glm::vec4 farP = inv * glm::vec4(ndc.x, ndc.y, 1.0f, 1.0f);
    nearP /= nearP.w;
    farP /= farP.w;
    Ray ray;
    ray.origin = glm::vec3(nearP);
    ray.direction = glm::normalize(glm::vec3(farP - nearP));
    return ray;
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    Rect r = pixelRect();
    return ScreenPointToRay({r.x + viewport.x * r.width, r.y + viewport.y * r.height});
}

// Unlike OnEnable, removal looks the engine and renderer up without requiring them, as either may
// be gone during teardown.
Camera::~Camera() {
    if (auto* e = Engine::CurrentOrNull())
        if (auto* r = e->FindService<Renderer>()) r->Remove(*this);
}

void Camera::OnEnable() { Engine::Current().Service<Renderer>().Add(*this); }
void Camera::OnDisable() {
    if (auto* e = Engine::CurrentOrNull())
        if (auto* r = e->FindService<Renderer>()) r->Remove(*this);
}

}  // namespace eng
