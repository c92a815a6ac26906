#pragma once
// A box collider; size and center are settable at run time and take effect before the next step.
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider final : public Collider {
public:
    // Full edge lengths in the object's local units (before its scale).
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size);
    // Centre of the box in the object's local frame.
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    std::unique_ptr<detail::ColliderShape> BuildShape(const glm::vec3& scale, bool onBody) const override;

private:
    glm::vec3 size_{1.0f};
    glm::vec3 center_{0.0f};
};

}  // namespace eng
