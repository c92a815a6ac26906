#include "game/scenes/RozeriZirodFraming.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace game {

void RozeriZirodFraming::Awake() { Frame(); }

void RozeriZirodFraming::LateUpdate() {
    const eng::Rect& s = eng::Screen::safeArea;
    if (eng::Screen::width == width_ && eng::Screen::height == height_ && s.x == safe_.x && s.y == safe_.y &&
        s.width == safe_.width && s.height == safe_.height)
        return;
    Frame();
}

glm::vec3 RozeriZirodFraming::Viewport(const glm::vec3& world) const {
    return camera ? camera->WorldToViewportPoint(world) : glm::vec3(0.0f);
}

float RozeriZirodFraming::CanvasScale() { return static_cast<float>(std::max(eng::Screen::width, 1)) / 1080.0f; }

float RozeriZirodFraming::FreeTop() const {
    const float h = static_cast<float>(std::max(eng::Screen::height, 1));
    const float topInset = h - (eng::Screen::safeArea.y + eng::Screen::safeArea.height);
    return std::clamp(1.0f - (topInset + hudTop * CanvasScale()) / h, 0.3f, 1.0f);
}

void RozeriZirodFraming::Frame() {
    width_ = eng::Screen::width;
    height_ = eng::Screen::height;
    safe_ = eng::Screen::safeArea;
    if (!camera) return;
    const float h = static_cast<float>(std::max(height_, 1));
    const float top = FreeTop();
    const float bottom = std::clamp(safe_.y / h, 0.0f, 0.3f) + footMargin;
    const float left = sideMargin, right = 1.0f - sideMargin;

    const float pitch = glm::radians(pitchDegrees);
    const glm::vec3 forward{0.0f, -std::sin(pitch), std::cos(pitch)};
    const float cx = 0.5f * (boxMin.x + boxMax.x);
    const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    // What must show: the top corners of the box and the front line at ground level.
    const glm::vec3 points[] = {{boxMin.x, boxMax.y, boxMin.z}, {boxMax.x, boxMax.y, boxMin.z}, {boxMin.x, boxMax.y, boxMax.z},
                                {boxMax.x, boxMax.y, boxMax.z}, {boxMin.x, boxMin.y, frontZ}, {boxMax.x, boxMin.y, frontZ},
                                {boxMin.x, boxMin.y, boxMax.z}, {boxMax.x, boxMin.y, boxMax.z}};
    // The marker stands a fixed height on screen over its point, at either wall.
    const float markerLift = markerAbove * CanvasScale() / h;
    const glm::vec3 markerPoints[] = {{boxMin.x, markerY, 0.5f * (boxMin.z + boxMax.z)},
                                      {boxMax.x, markerY, 0.5f * (boxMin.z + boxMax.z)}};
    float distance = 30.0f;
    float targetY = 0.5f * (boxMin.y + boxMax.y);
    const float targetZ = 0.5f * (boxMin.z + boxMax.z);
    for (int pass = 0; pass < 40; ++pass) {
        const glm::vec3 target{cx, targetY, targetZ};
        transform().SetPosition(target - forward * distance);
        transform().LookAt(target);
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (size_t i = 0; i < std::size(points); ++i) {
            const glm::vec3 v = camera->WorldToViewportPoint(points[i]);
            // The front line (nearer the camera, so drawn wider) only sets the picture's foot; the
            // walls set its width.
            if (i != 4 && i != 5) {
                lo.x = std::min(lo.x, v.x);
                hi.x = std::max(hi.x, v.x);
            }
            lo.y = std::min(lo.y, v.y);
            hi.y = std::max(hi.y, v.y);
        }
        if (markerAbove > 0.0f)
            for (const glm::vec3& m : markerPoints) hi.y = std::max(hi.y, camera->WorldToViewportPoint(m).y + markerLift);
        const float scale = std::max((hi.x - lo.x) / (right - left), (hi.y - lo.y) / (top - bottom));
        // Where the box's foot goes in the free band: at its bottom, or, where the band is taller
        // than the box, lower, until the front boards' foot meets the picture's bottom edge (the
        // boards stand before the front line and hide it; the room left over stays above the roof).
        float foot = bottom;
        if (hasBoards) {
            const float boards = camera->WorldToViewportPoint({cx, boxMin.y, boardsZ}).y;
            const float slack = std::max((top - bottom) - (hi.y - lo.y), 0.0f);
            foot = std::min(lo.y - boards, bottom + slack);
        }
        // Move the target along the view's up to put the foot there.
        const float shift = lo.y - foot;
        targetY += shift * 2.0f * distance * tanHalf / std::cos(pitch);
        distance *= std::clamp(scale, 0.5f, 2.0f);
        if (std::abs(scale - 1.0f) < 1e-5f && std::abs(shift) < 1e-5f) break;
    }
    if (eng::Transform* quad = flashQuad.get()) {
        const float d = quad->localPosition().z;
        const float viewH = 2.0f * d * tanHalf * 1.02f;
        quad->SetLocalScale({viewH * camera->aspect(), viewH, 1.0f});
    }
}

}  // namespace game
