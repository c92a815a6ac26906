#pragma once
// How a mesh is shaded: a tint and optional texture, lit with a soft toon ramp (two or three bands)
// and a rim light, optionally transparent, optionally with an inverted-hull outline.
// Shared between renderers with shared_ptr; edit fields freely, they are read at every draw.
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace eng {

enum class ShadingMode {
    Toon,   // banded diffuse + rim
    Unlit,  // colour * texture, no lighting (skies, flat decals, eye highlights)
};

class Material {
public:
    Material() = default;
    explicit Material(glm::vec4 tint, std::string materialName = {}) : name(std::move(materialName)), color(tint) {}

    std::string name;
    glm::vec4 color{1.0f};         // RGBA tint (alpha counts only when transparent)
    TexturePtr texture;            // multiplied with the tint; null: white
    ShadingMode shading = ShadingMode::Toon;

    // ---- Toon ramp ----
    int bands = 3;                 // 2 (lit / shade) or 3 (lit / mid / shade)
    float rampSoftness = 0.06f;    // width of the blend between bands, in N.L units (0.02 crisp, 0.15 soft)
    glm::vec3 shadeColor{0.70f, 0.68f, 0.90f};  // multiplier of the base colour in the shade (a cool lavender)
    // ---- Rim light: a soft bright edge facing away from the camera ----
    glm::vec3 rimColor{1.0f, 1.0f, 1.0f};
    float rimStrength = 0.35f;     // 0 none, 1 strong
    float rimWidth = 0.35f;        // fraction of the silhouette the rim covers (0.2 thin, 0.5 wide)
    // ---- Gloss: one soft highlight band for glossy or metallic pieces (0: none) ----
    float gloss = 0.0f;            // 0..1 strength
    glm::vec3 emission{0.0f};      // added after lighting (glow), linear 0..1

    // ---- Transparency: blended, drawn after opaque meshes, farthest first ----
    bool transparent = false;
    bool doubleSided = false;      // draw back faces too (flat cards, leaves)
    bool depthWrite = true;        // opaque only; transparent meshes never write depth
    int renderQueue = 0;           // among meshes of the same kind, lower draws first

    // ---- Outline (inverted hull; opaque toon meshes only) ----
    float outlineWidth = 0.0f;     // fraction of the object's size, e.g. 0.02; 0: no outline
    glm::vec4 outlineColor = Color::outline;

    // A toon material with the standard 2 % outline.
    static std::shared_ptr<Material> Toon(glm::vec4 tint, float outline = 0.02f) {
        auto m = std::make_shared<Material>(tint);
        m->outlineWidth = outline;
        return m;
    }
    static std::shared_ptr<Material> Unlit(glm::vec4 tint) {
        auto m = std::make_shared<Material>(tint);
        m->shading = ShadingMode::Unlit;
        return m;
    }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
