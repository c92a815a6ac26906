#pragma once
// A capsule collider: a cylinder with two half-sphere caps along one local axis.
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider final : public Collider {
public:
    // Radius of the caps, local units; usual 0.5.
    float radius() const { return radius_; }
    void SetRadius(float radius);
    // Total length tip to tip, caps included (at least 2·radius), local units; usual 2.
    float height() const { return height_; }
    void SetHeight(float height);
    // The local axis of the capsule: 0 = X, 1 = Y (default), 2 = Z.
    int direction() const { return direction_; }
    void SetDirection(int axis);
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    std::unique_ptr<detail::ColliderShape> BuildShape(const glm::vec3& scale, bool onBody) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
    glm::vec3 center_{0.0f};
};

}  // namespace eng
