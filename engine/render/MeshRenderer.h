#pragma once
// Draws a mesh with a material at its object's transform.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), material(std::move(mat)) {}

    MeshPtr mesh;           // shared geometry (null: nothing drawn)
    MaterialPtr material;   // shared material (null: a white toon default)
    bool drawOutline = true;  // lets one renderer skip its material's outline
    // World size the material's outline width is a fraction of (e.g. a character's height, so all
    // its parts get the same line); 0: this mesh's own largest side.
    float outlineSize = 0.0f;

    // World-space bounds of the mesh under the object's transform.
    Bounds worldBounds() const;

    ~MeshRenderer() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
