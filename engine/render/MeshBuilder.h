#pragma once
// Procedural meshes: every shape comes with normals, UVs and a vertex colour, centred on the
// origin with Y up (capsules, cylinders and cones stand along Y), faces wound as Mesh.h says.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Mesh.h"

namespace eng {

class MeshBuilder {
public:
    // A box of the given size (hard edges, 24 vertices).
    static MeshPtr Box(glm::vec3 size = glm::vec3(1.0f), glm::vec4 color = glm::vec4(1.0f));
    // A box whose edges and corners are rounded with radius (clamped to half the smallest side);
    // segments: steps per rounded edge, usually 3-6.
    static MeshPtr RoundedBox(glm::vec3 size, float radius, int segments = 4, glm::vec4 color = glm::vec4(1.0f));
    // A UV sphere; segments around (>= 3), rings from pole to pole (>= 2).
    static MeshPtr Sphere(float radius = 0.5f, int segments = 24, int rings = 16, glm::vec4 color = glm::vec4(1.0f));
    // A capsule along Y: height is the whole length, caps included (at least 2 * radius).
    static MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8,
                           glm::vec4 color = glm::vec4(1.0f));
    // A closed cylinder along Y; different radii make a tapered one.
    static MeshPtr Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24,
                            glm::vec4 color = glm::vec4(1.0f), float topRadius = -1.0f);
    // A cone along Y, base at -height/2, apex at +height/2.
    static MeshPtr Cone(float radius = 0.5f, float height = 1.0f, int segments = 24, glm::vec4 color = glm::vec4(1.0f));
    // A torus around the Y axis: majorRadius to the tube's centre, minorRadius of the tube.
    static MeshPtr Torus(float majorRadius = 0.5f, float minorRadius = 0.15f, int segments = 32, int sides = 12,
                         glm::vec4 color = glm::vec4(1.0f));
    // A quad in the XY plane facing -Z (towards a camera looking along +Z).
    static MeshPtr Quad(float width = 1.0f, float height = 1.0f, glm::vec4 color = glm::vec4(1.0f));
    // A flat ground in the XZ plane facing +Y, split into subdivisions x subdivisions cells.
    static MeshPtr Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1,
                         glm::vec4 color = glm::vec4(1.0f));
};

}  // namespace eng
