#pragma once
// A soft round shadow on the ground under its object: a deep-navy translucent disc, drawn flat by
// the effects pass, that fades and shrinks as the object rises. Put it on the object that casts it
// (a character's root, a ball); it follows the object's world x and z.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace eng {

class BlobShadow : public Component {
public:
    float radius = 0.5f;              // world units at ground contact
    float maxAlpha = 0.4f;            // opacity at ground contact
    float heightForZeroAlpha = 5.0f;  // height above the ground at which it has faded out
    float minScale = 0.5f;            // size fraction left at heightForZeroAlpha
    float groundHeight = 0.0f;        // world y of the ground it lies on
    glm::vec3 offset{0.0f};           // world offset from the object's position (x, z)
    glm::vec4 color{27.0f / 255.0f, 31.0f / 255.0f, 59.0f / 255.0f, 1.0f};  // deep navy; alpha from height

    // The object's height above the ground (world units, never negative).
    float height() const;
    // Opacity now: maxAlpha x (1 - height / heightForZeroAlpha), clamped to 0..maxAlpha.
    float alpha() const;
    // Radius now (world units).
    float currentRadius() const;
    // The disc's centre on the ground (world).
    glm::vec3 groundPoint() const;

    ~BlobShadow() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
