/*
 * Checks and stores a box's size and center, and turns them into a Bullet shape with an offset and
 * a volume. Each accepted change marks the shape as changed.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/bullet/BulletImpl.h"

namespace eng {

void BoxCollider::SetSize(const glm::vec3& size) {
    if (!detail::Finite(size) || size.x < 0 || size.y < 0 || size.z < 0) {
        Log::Warning("BoxCollider on '{}': refused size ({}, {}, {})", name(), size.x, size.y, size.z);
        return;
    }
    size_ = size;
    MarkShapeChanged();
}

void BoxCollider::SetCenter(const glm::vec3& center) {
    if (!detail::Finite(center)) {
        Log::Warning("BoxCollider on '{}': refused a center that is not finite", name());
        return;
    }
    center_ = center;
    MarkShapeChanged();
}

std::unique_ptr<detail::ColliderShape> BoxCollider::BuildShape(const glm::vec3& scale, bool onBody) const {
    (void)onBody;
    auto out = std::make_unique<detail::ColliderShape>();
    // Bullet takes half extents. Size (2, 1, 0) at scale (1, -3, 1) gives (1, 1.5, 0.0001): abs
    // undoes mirroring, and the floor gives a flat box some thickness.
    const glm::vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(1e-4f));
    out->shape = std::make_unique<btBoxShape>(detail::ToBt(half));
    out->local.setOrigin(detail::ToBt(center_ * scale));
    out->volume = 8.0f * half.x * half.y * half.z;
    return out;
}

}  // namespace eng
