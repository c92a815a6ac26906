#pragma once
// A sphere collider.
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider final : public Collider {
public:
    // Radius in local units (scaled by the largest axis of the object's scale); usual 0.5.
    float radius() const { return radius_; }
    void SetRadius(float radius);
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    std::unique_ptr<detail::ColliderShape> BuildShape(const glm::vec3& scale, bool onBody) const override;

private:
    float radius_ = 0.5f;
    glm::vec3 center_{0.0f};
};

}  // namespace eng
