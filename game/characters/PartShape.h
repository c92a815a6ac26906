#pragma once
// One mesh of a character or costume part, described as data: which bone it hangs on, which
// procedural shape it is, where it sits and how it is painted.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/characters/CharacterBone.h"
#include "game/characters/Paint.h"

namespace game {

enum class ShapeKind {
    Sphere,      // dims.x radius
    Capsule,     // dims.x radius, dims.y whole height
    RoundedBox,  // dims.xyz size, dims.w corner radius
    Cone,        // dims.x radius, dims.y height
    Torus,       // dims.x major radius, dims.y tube radius
    Cylinder,    // dims.x radius, dims.y height, dims.z top radius (0: same)
    Arc,         // tube along an arc in the XY plane: dims.x radius, dims.y tube, dims.z from, dims.w to (degrees)
    Star,        // a flat four-pointed twinkle, dims.x radius (sparkles; animated on epic pieces)
    Dome,        // the top of a sphere, open below: dims.x radius, dims.y degrees from the top (90: a half)
};

struct PartShape {
    CharacterBone bone = CharacterBone::Head;
    ShapeKind kind = ShapeKind::Sphere;
    glm::vec4 dims{0.5f, 1.0f, 0.0f, 0.0f};
    glm::vec3 position{0.0f};  // local to the bone
    glm::vec3 euler{0.0f};     // degrees
    glm::vec3 scale{1.0f};
    Paint paint;
    bool mirror = false;  // also build the mirror image across x = 0 (on the other side's bone)
};

}  // namespace game
