/*
 * Refuses NaN, infinite or negative input in the setters, then builds a Bullet sphere from radius,
 * centre and object scale when a shape is asked for.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/physics/bullet/BulletImpl.h"

namespace eng {

void SphereCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0) {
        Log::Warning("SphereCollider on '{}': refused radius {}", name(), radius);
        return;
    }
    radius_ = radius;
    MarkShapeChanged();
}

void SphereCollider::SetCenter(const glm::vec3& center) {
    if (!detail::Finite(center)) {
        Log::Warning("SphereCollider on '{}': refused a center that is not finite", name());
        return;
    }
    center_ = center;
    MarkShapeChanged();
}

std::unique_ptr<detail::ColliderShape> SphereCollider::BuildShape(const glm::vec3& scale, bool onBody) const {
    (void)onBody;
    auto out = std::make_unique<detail::ColliderShape>();
    const glm::vec3 s = glm::abs(scale);
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, -3, 2) gives 1.5.
    // The floor keeps a zero radius or scale from giving a sphere of no size.
    const float r = std::max(radius_ * std::max({s.x, s.y, s.z}), 1e-4f);
    out->shape = std::make_unique<btSphereShape>(r);
    out->local.setOrigin(detail::ToBt(center_ * scale));
    out->volume = 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r;
    return out;
}

}  // namespace eng
