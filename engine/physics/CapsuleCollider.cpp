/*
 * Checks and stores a capsule's measures, and turns them into the Bullet capsule for the chosen
 * axis. Refused values leave the old ones in place; accepted ones mark the shape as changed.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/physics/bullet/BulletImpl.h"

namespace eng {

void CapsuleCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0) {
        Log::Warning("CapsuleCollider on '{}': refused radius {}", name(), radius);
        return;
    }
    radius_ = radius;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!std::isfinite(height) || height < 0) {
        Log::Warning("CapsuleCollider on '{}': refused height {}", name(), height);
        return;
    }
    height_ = height;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Warning("CapsuleCollider on '{}': refused direction {}", name(), axis);
        return;
    }
    direction_ = axis;
    MarkShapeChanged();
}

void CapsuleCollider::SetCenter(const glm::vec3& center) {
    if (!detail::Finite(center)) {
        Log::Warning("CapsuleCollider on '{}': refused a center that is not finite", name());
        return;
    }
    center_ = center;
    MarkShapeChanged();
}

std::unique_ptr<detail::ColliderShape> CapsuleCollider::BuildShape(const glm::vec3& scale, bool onBody) const {
    (void)onBody;
    auto out = std::make_unique<detail::ColliderShape>();
    const glm::vec3 s = glm::abs(scale);
    const float along = s[direction_];
    // A Bullet capsule has a round cross section, so the larger of the two sideways scales sets
    // the radius. Direction 1 at scale (1, 2, 3) gives along 2 and across 3; radius 0.5 then
    // becomes 1.5.
    const float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    const float r = std::max(radius_ * across, 1e-4f);
    // Bullet wants the length between the cap centres, not tip to tip: height 2 along 2 with r 1.5
    // leaves 4 - 3 = 1. A height under two radii clamps to 0, which makes a sphere.
    const float cylinder = std::max(height_ * along - 2.0f * r, 0.0f);
    switch (direction_) {
        case 0: out->shape = std::make_unique<btCapsuleShapeX>(r, cylinder); break;
        case 2: out->shape = std::make_unique<btCapsuleShapeZ>(r, cylinder); break;
        default: out->shape = std::make_unique<btCapsuleShape>(r, cylinder); break;
    }
    // Uses the signed scale, so a mirrored object mirrors its center as well.
    out->local.setOrigin(detail::ToBt(center_ * scale));
    const float pi = std::numbers::pi_v<float>;
    out->volume = pi * r * r * cylinder + 4.0f / 3.0f * pi * r * r * r;
    return out;
}

}  // namespace eng
