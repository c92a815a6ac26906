/*
 * Turns colour codes and bare numbers into PartShape values and gathers them in a costume piece,
 * so a table can describe one mesh per short line. The paint helpers fix finish and outline, S
 * joins a paint to a shape and its placement, and Add collects the results.
 */
#pragma once
// Shorthand for writing part data: the costume tables and the base characters' bodies.
#include "engine/render/Color.h"
#include "game/characters/CostumePiece.h"

namespace game::costume {

using B = CharacterBone;
using K = ShapeKind;

inline Paint Matte(uint32_t rgb) { return {eng::Color::Hex(rgb), Finish::Matte, glm::vec4(1.0f), true}; }
inline Paint Pattern(Finish f, uint32_t rgb, uint32_t accent) { return {eng::Color::Hex(rgb), f, eng::Color::Hex(accent), true}; }
inline Paint Gloss(uint32_t rgb) { return {eng::Color::Hex(rgb), Finish::Glossy, glm::vec4(1.0f), true}; }
inline Paint Metal(uint32_t rgb) { return {eng::Color::Hex(rgb), Finish::Metal, glm::vec4(1.0f), true}; }
inline Paint Glow(uint32_t rgb) { return {eng::Color::Hex(rgb), Finish::Glow, glm::vec4(1.0f), true}; }
// Takes an alpha, unlike the other paints here, and leaves the outline off.
inline Paint Glass(uint32_t rgb, float alpha) { return {eng::Color::Hex(rgb, alpha), Finish::Glass, glm::vec4(1.0f), false}; }

inline PartShape S(B bone, K kind, glm::vec4 dims, glm::vec3 pos, Paint paint, glm::vec3 scale = glm::vec3(1.0f),
                   glm::vec3 euler = glm::vec3(0.0f), bool mirror = false) {
    PartShape s;
    s.bone = bone;
    s.kind = kind;
    s.dims = dims;
    s.position = pos;
    s.paint = paint;
    s.scale = scale;
    s.euler = euler;
    s.mirror = mirror;
    return s;
}

// Appends, so several calls build up one piece in call order.
inline void Add(CostumePiece& piece, std::initializer_list<PartShape> shapes) {
    piece.shapes.insert(piece.shapes.end(), shapes.begin(), shapes.end());
}

}  // namespace game::costume
